// The peer of the start-up benchmark: the same coloured, centred 19-column
// table, built the usual way with one QTableWidgetItem per cell. It reads
// HisData.txt beside itself and computes the table as the program does.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

#include "app/form.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const std::string dir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const app::FormData form = app::OnFormLoad(dir, app::DesignMetrics());
  const table::Grid& grid = form.MainGrid;

  QWidget window;
  window.resize(640, 450);
  auto* widget = new QTableWidget(grid.Rows() - 1, grid.Cols() - 1, &window);
  widget->setGeometry(7, 13, 605, 427);
  QFont font;
  font.setFamilies({"宋体", "SimSun", "AR PL UMing CN"});
  font.setPointSize(9);
  widget->setFont(font);
  const auto text = [&](int r, int c) {
    const std::string_view t = grid.TextMatrix(r, c);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
  };
  const auto item = [&](int r, int c) {
    auto* it = new QTableWidgetItem(text(r, c));
    it->setTextAlignment(Qt::AlignCenter);
    if (const table::Color color = grid.CellForeColor(r, c); color != table::Color::Default) {
      const table::Rgb rgb = table::RgbOf(color);
      it->setForeground(QColor(rgb.red, rgb.green, rgb.blue));
    }
    return it;
  };
  for (int c = 1; c < grid.Cols(); ++c) widget->setHorizontalHeaderItem(c - 1, item(0, c));
  for (int r = 1; r < grid.Rows(); ++r) {
    widget->setVerticalHeaderItem(r - 1, item(r, 0));
    for (int c = 1; c < grid.Cols(); ++c) widget->setItem(r - 1, c - 1, item(r, c));
  }
  for (int c = 0; c < grid.Cols() - 1; ++c) widget->setColumnWidth(c, 27);
  widget->verticalHeader()->setFixedWidth(37);
  widget->scrollToBottom();
  window.show();
  return QApplication::exec();
}
