#include "app/frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include "common/failure.h"
#include "table/grid_view.h"

namespace app {

namespace {

// The grid's design-time font: SimSun 9 pt, else a Song-style CJK font.
QFont DesignFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                    QStringLiteral("Noto Serif CJK SC")});
  font.setPointSize(9);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

frmMain::frmMain(std::string programDir)
    : programDir_(std::move(programDir)), view_(new table::GridView(MainGrid, this)) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  setAccessibleName(QString::fromUtf8(kWindowTitle));
  resize(640, 450);  // 9,600 by 6,750 twips
  view_->setFont(DesignFont());
}

frmMain::~frmMain() = default;

table::WindowMetrics frmMain::Metrics() const {
  const float clientWidth = static_cast<float>(width()) * 15.0f;
  const float clientHeight = static_cast<float>(height()) * 15.0f;
  return {0.0f, 0.0f, clientWidth + 2 * kFrameSide, clientHeight + kFrameTop + kFrameBottom};
}

void frmMain::OnFormLoad() {
  LoadHistory();
  FillDrawTable();
  ShowExclusions();
}

void frmMain::LoadHistory() { HistoryLines = history::LoadHistory(history::HistoryPath(programDir_)); }

void frmMain::FillDrawTable() { table::FillDrawTable(MainGrid, HistoryLines, Metrics()); }

void frmMain::ShowExclusions() { exclusion::ShowExclusions(MainGrid, HistoryLines, ExclusionTable); }

int RunProgram(const std::string& programDir) {
  // The load runs here, before the event loop, so that a failure never
  // crosses Qt's event handling; this is the one place that catches it.
  try {
    frmMain window(programDir);
    window.OnFormLoad();
    window.show();
    return QApplication::exec();
  } catch (const common::Failure& failure) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kWindowTitle), QString::fromUtf8(failure.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
    return 1;
  }
}

}  // namespace app
