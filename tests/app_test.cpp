#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/frm_main.h"
#include "app/program.h"
#include "app/start_load.h"
#include "app/table_model.h"
#include "app/table_text.h"
#include "temp_dir.h"
#include "tools/sample_history.h"
#include "worked_example.h"

namespace {

class AppTest : public testing::Test {
 protected:
  void WriteHistory(const std::string& text) { std::ofstream(dir_ / "HisData.txt", std::ios::binary) << text; }

  // Runs the program; `whileRunning` is called once from its event loop,
  // with the message box it shows or with nullptr, and must end it.
  int Run(const std::function<void(QMessageBox*)>& whileRunning) {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      whileRunning(box);
    });
    return app::RunProgram(app::StartLoad(dir_.string()));
  }

  testing_support::TempDir temp_;
  const std::filesystem::path& dir_ = temp_.path();
};

// The top-level widgets shown, besides `except`.
int OtherVisibleWindows(const QWidget* except) {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) count += w->isVisible() && w != except;
  return count;
}

void ExpectFailureBox(QMessageBox* box, const std::string& text) {
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(box->text().toStdString(), text);
  EXPECT_EQ(box->windowTitle().toStdString(), app::kWindowTitle);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(OtherVisibleWindows(box), 0) << "a window besides the box is shown";
  box->button(QMessageBox::Ok)->click();
}

TEST_F(AppTest, MissingFileShowsItsPathAndFails) {
  const std::string path = (dir_ / "HisData.txt").string();
  EXPECT_NE(Run([&](QMessageBox* box) { ExpectFailureBox(box, "文件未找到：" + path); }), 0);
}

TEST_F(AppTest, EmptyHistoryIsSubscriptOutOfRange) {
  WriteHistory("\r\n\r\n");
  EXPECT_NE(Run([&](QMessageBox* box) { ExpectFailureBox(box, "下标越界：历史记录没有任何一期"); }), 0);
}

TEST_F(AppTest, OverflowEndsTheProgram) {
  WriteHistory("2008131 27 05 19 31 12 22 09\r\n2008132 40000 12 19 22 27 31 12\r\n");
  EXPECT_NE(Run([&](QMessageBox* box) {
              ASSERT_NE(box, nullptr);
              EXPECT_EQ(box->text().toStdString().rfind("溢出", 0), 0u) << box->text().toStdString();
              box->button(QMessageBox::Ok)->click();
            }),
            0);
}

TEST_F(AppTest, WellFormedHistoryOpensTheWindow) {
  WriteHistory("2008131 27 05 19 31 12 22 09\r\n");
  EXPECT_EQ(Run([&](QMessageBox* box) {
              EXPECT_EQ(box, nullptr);
              QWidget* window = QApplication::activeWindow();
              if (!window) {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                  if (w->isVisible()) window = w;
                }
              }
              ASSERT_NE(window, nullptr);
              EXPECT_EQ(window->windowTitle().toStdString(), app::kWindowTitle);
              window->close();
            }),
            0);
}

TEST_F(AppTest, WindowShowsTheTable) {
  WriteHistory("2008131 27 05 19 31 12 22 09\r\n2008132 05 12 19 22 27 31 12\r\n");
  app::frmMain window;
  window.ShowForm(app::OnFormLoad(dir_.string(), app::DesignMetrics()));
  window.show();

  EXPECT_EQ(window.size(), QSize(640, 450));
  app::GridView* view = &window.MainGridView();
  EXPECT_EQ(view->geometry(), QRect(7, 13, 605, 427));
  QAbstractItemModel* model = view->model();
  ASSERT_EQ(model->rowCount(), 2);
  ASSERT_EQ(model->columnCount(), 18);
  // The fixed row and column are the headers.
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "红1");
  EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), "蓝");
  EXPECT_EQ(model->headerData(13, Qt::Horizontal).toString(), "");
  EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), "2008132");
  EXPECT_EQ(model->index(0, 6).data().toString(), "05");
  EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_EQ(model->index(0, 6).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 255));
  EXPECT_EQ(model->index(0, 12).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
  // Slot 5 of draw 1 (column 14) equals the next blue; slot 4 does not.
  EXPECT_EQ(model->index(0, 13).data().toString(), "12");
  EXPECT_EQ(model->index(0, 13).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_FALSE(model->index(0, 14).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(Qt::Alignment(model->index(0, 3).data(Qt::TextAlignmentRole).toInt()), Qt::AlignCenter);

  // Widths at 15 twips a pixel: 560 twips is 37, 400 twips 27.
  EXPECT_EQ(view->verticalHeader()->width(), 37);
  for (int c = 0; c < 18; ++c) EXPECT_EQ(view->columnWidth(c), 27) << c;
  EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(AppTest, OpensScrolledToTheLatestDraw) {
  WriteHistory(tools::SampleHistory(3000, 5));
  app::frmMain window;
  window.ShowForm(app::OnFormLoad(dir_.string(), app::DesignMetrics()));
  window.show();
  app::GridView* view = &window.MainGridView();
  const int lastVisible = view->rowAt(view->viewport()->height() - 1);
  EXPECT_EQ(lastVisible, 2999);
  EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
}

// The program loads on a thread of its own while the window is built, and
// hands the table over: the window shows it as the load left it, at its end.
TEST_F(AppTest, ProgramShowsTheTableItBuiltApart) {
  WriteHistory(tools::SampleHistory(3000, 5));
  EXPECT_EQ(Run([&](QMessageBox* box) {
              EXPECT_EQ(box, nullptr);
              app::GridView* view = nullptr;
              for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<app::frmMain*>(w)) view = &window->MainGridView();
              }
              ASSERT_NE(view, nullptr);
              EXPECT_TRUE(view->isVisible());
              EXPECT_EQ(view->geometry(), QRect(7, 13, 605, 427));
              EXPECT_EQ(view->model()->rowCount(), 3000);
              EXPECT_EQ(view->model()->columnCount(), 18);
              EXPECT_EQ(view->verticalHeader()->width(), 37);
              EXPECT_EQ(view->rowAt(view->viewport()->height() - 1), 2999);
              EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
              view->window()->close();
            }),
            0);
}

// The program finds its folder before the toolkit starts: the same folder
// the toolkit names.
TEST(ExecutableDir, IsTheToolkitsApplicationFolder) {
  const std::optional<std::string> dir = app::ExecutableDir();
  ASSERT_TRUE(dir);
  EXPECT_EQ(*dir, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

}  // namespace

namespace {

// The worked two-draw example as the window's model hands it to the view:
// the plain texts of each cell by its role, offset by the fixed row and
// column; and the copy key.
class TableTellsTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.ShowForm(testing_support::LoadOf(testing_support::kWorkedExample));
    window_.show();
  }
  QAbstractItemModel* model() { return window_.MainGridView().model(); }
  std::string Header(int section, Qt::Orientation orientation, int role) {
    return model()->headerData(section, orientation, role).toString().toStdString();
  }
  std::string Cell(int row, int col, int role) { return model()->index(row, col).data(role).toString().toStdString(); }
  const app::FormData& form() { return static_cast<app::TableModel*>(model())->Form(); }

  app::frmMain window_;
};

TEST_F(TableTellsTest, RolesAreTheTablesTexts) {
  for (int col = 1; col < 19; ++col) {
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::DisplayRole), app::CellText(form(), 0, col));
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::ToolTipRole), app::CellToolTip(form(), 0, col));
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::AccessibleDescriptionRole), app::CellDescription(form(), 0, col));
    for (int row = 1; row <= 2; ++row) {
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::DisplayRole), app::CellText(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::AccessibleTextRole), app::CellText(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::ToolTipRole), app::CellToolTip(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::AccessibleDescriptionRole), app::CellDescription(form(), row, col));
    }
  }
  const std::string setRecord =
      "\n以往整组排除成功 0/1 期（0.0%），随机约 0.8 期（81.2%）\n与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.42）";
  EXPECT_EQ(Header(1, Qt::Vertical, Qt::ToolTipRole), "2008132\n下期排除：01 11 12 13" + setRecord);
  EXPECT_EQ(Header(1, Qt::Vertical, Qt::AccessibleDescriptionRole), "期号，下期排除：01 11 12 13" + setRecord);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Header(row, Qt::Vertical, Qt::ToolTipRole), app::CellToolTip(form(), row + 1, 0));
    EXPECT_FALSE(model()->headerData(row, Qt::Vertical, Qt::BackgroundRole).isValid());
  }
}

TEST_F(TableTellsTest, CopyKeyCopiesTheSelectionAsTabSeparatedLines) {
  app::GridView& view = window_.MainGridView();
  QItemSelectionModel* selection = view.selectionModel();
  const auto copy = [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(&view, &press);
    return QGuiApplication::clipboard()->text().toStdString();
  };
  // Draw 1's and draw 2's first two reds.
  selection->select(QItemSelection(model()->index(0, 0), model()->index(1, 1)), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(copy(), "27\t05\n05\t12");
  // Two cells apart: the cells between them stay empty.
  selection->select(model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  selection->select(model()->index(1, 2), QItemSelectionModel::Select);
  EXPECT_EQ(copy(), "27\t\t\n\t\t19");
  // Ctrl+A selects the whole table, the exclusions included.
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
  QApplication::sendEvent(&view, &all);
  EXPECT_EQ(copy(),
            "27\t05\t19\t31\t12\t22\t05\t12\t19\t22\t27\t31\t09\t12\t15\t12\t12\t01\n"
            "05\t12\t19\t22\t27\t31\t05\t12\t19\t22\t27\t31\t12\t11\t13\t12\t12\t01");
}

}  // namespace
