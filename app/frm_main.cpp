#include "app/frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <utility>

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
  resize(kClientWidth, kClientHeight);
  view_->setFont(DesignFont());
}

// The view follows MainGrid to its end: it goes before the grid does.
frmMain::~frmMain() { delete view_; }

namespace {

table::WindowMetrics MetricsOf(int clientWidth, int clientHeight) {
  const float width = static_cast<float>(clientWidth) * 15.0f;
  const float height = static_cast<float>(clientHeight) * 15.0f;
  return {0.0f, 0.0f, width + 2 * kFrameSide, height + kFrameTop + kFrameBottom};
}

}  // namespace

table::WindowMetrics frmMain::Metrics() const { return MetricsOf(width(), height()); }

table::WindowMetrics frmMain::DesignMetrics() { return MetricsOf(kClientWidth, kClientHeight); }

void frmMain::OnFormLoad() {
  LoadHistory();
  FillDrawTable();
  ShowExclusions();
}

void frmMain::LoadHistory() { app::LoadHistory(*this, programDir_); }

void frmMain::FillDrawTable() { app::FillDrawTable(*this, Metrics()); }

void frmMain::ShowExclusions() { app::ShowExclusions(*this); }

void frmMain::Adopt(FormData&& data) {
  HistoryLines = std::move(data.HistoryLines);
  ExclusionTable = std::move(data.ExclusionTable);
  MainGrid.Adopt(std::move(data.MainGrid));
}

int RunProgram(const std::string& programDir) {
  return RunProgram(programDir, StartLoad(programDir, frmMain::DesignMetrics()));
}

int RunProgram(const std::string& programDir, std::future<FormData> loading) {
  // The load ends here, before the event loop, so that a failure never
  // crosses Qt's event handling; this is the one place that catches it. The
  // window is built meanwhile, and takes the load's data when both are done.
  try {
    frmMain window(programDir);
    window.Adopt(loading.get());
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
