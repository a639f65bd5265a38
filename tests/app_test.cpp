#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTextLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/title.h"
#include "faces/design_font.h"
#include "window/frm_main.h"
#include "window/program.h"
#include "load/start_load.h"
#include "window/table_model.h"
#include "words/table_words.h"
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
    // The box, though the offscreen platform shows it to nobody.
    return window::RunProgram(load::StartLoad(dir_.string()), window::FailureOutlet::MessageBox);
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
  EXPECT_EQ(box->text(), window::BrokenAtSeparators(QString::fromStdString(text)));
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // A screen reader is told the message as written.
  EXPECT_EQ(label->accessibleName().toStdString(), text);
  EXPECT_EQ(box->windowTitle().toStdString(), common::kWindowTitle);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(OtherVisibleWindows(box), 0) << "a window besides the box is shown";
  box->button(QMessageBox::Ok)->click();
}

TEST_F(AppTest, MissingFileShowsItsPathAndWhereToPutItAndFails) {
  const std::string path = (dir_ / "HisData.txt").string();
  const std::string advice = "请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + dir_.string();
  EXPECT_NE(Run([&](QMessageBox* box) { ExpectFailureBox(box, "文件未找到：" + path + "\n" + advice); }), 0);
}

// A path in the box breaks after a separator only, however narrow the line;
// the rest of the message breaks as before.
TEST(FailureBox, BreaksAPathOnlyAtASeparator) {
  const QString path = QStringLiteral("/home/some-user/lottery-history-2026/HisData.txt");
  const QString message = QStringLiteral("文件未找到：") + path + QStringLiteral("\n请把历史记录文件 HisData.txt 放到：C:\\a-b\\c d");
  const QString shown = window::BrokenAtSeparators(message);
  QString visible = shown;
  EXPECT_EQ(visible.remove(u'\u200B').remove(u'\u2060'), message);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("文件未找到："))) << "the words before the path are as written";
  EXPECT_TRUE(shown.contains(QStringLiteral("请把历史记录文件 HisData.txt 放到："))) << "so are those of a line without a path";
  for (const int width : {40, 60, 90, 150}) {
    QTextLayout layout(shown, QApplication::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
    layout.endLayout();
    EXPECT_GT(layout.lineCount(), 3) << "width " << width;
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      const qsizetype end = line.textStart() + line.textLength();
      // Inside a path a line ends after a separator's break.
      const qsizetype pathFrom = shown.indexOf(u'/'), pathTo = shown.indexOf(u'\n');
      if (end > pathFrom && end < pathTo) {
        EXPECT_EQ(shown[end - 1], u'\u200B') << "width " << width << ": " << shown.left(end).toStdString();
      }
    }
  }
}

TEST_F(AppTest, EmptyHistoryIsSubscriptOutOfRangeNamingItsPath) {
  WriteHistory("\r\n\r\n");
  const std::string path = (dir_ / "HisData.txt").string();
  EXPECT_NE(Run([&](QMessageBox* box) {
              ExpectFailureBox(box, "下标越界：" + path +
                                        " 中没有一期开奖记录\n请在其中每行写一期：期号、6 个红号和蓝号，以一个半角空格分隔，"
                                        "从旧到新，如 2008131 27 05 19 31 12 22 09");
            }),
            0);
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
              EXPECT_EQ(window->windowTitle().toStdString(), common::kWindowTitle);
              window->close();
            }),
            0);
}

TEST_F(AppTest, WindowShowsTheTable) {
  WriteHistory("2008131 27 05 19 31 12 22 09\r\n2008132 05 12 19 22 27 31 12\r\n");
  window::frmMain window;
  window.ShowForm(load::OnFormLoad(dir_.string(), load::DesignMetrics()));
  window.show();

  EXPECT_EQ(window.size(), QSize(640, 450));
  window::GridView* view = &window.MainGridView();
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
  // The failed one is underlined too, in the view's face; nothing else is.
  EXPECT_TRUE(model->index(0, 13).data(Qt::FontRole).value<QFont>().underline());
  for (const auto& [row, col] : {std::pair(0, 14), std::pair(0, 0), std::pair(1, 13)}) {
    EXPECT_FALSE(model->index(row, col).data(Qt::FontRole).isValid()) << row << ", " << col;
  }
  const QFont failed = model->index(0, 13).data(Qt::FontRole).value<QFont>().resolve(view->font());
  EXPECT_EQ(failed.family(), view->font().family());
  EXPECT_EQ(failed.pointSize(), view->font().pointSize());
  for (int c = 0; c < 18; ++c) {
    EXPECT_EQ(Qt::Alignment(model->index(0, c).data(Qt::TextAlignmentRole).toInt()), Qt::AlignCenter) << c;
  }

  // Widths at 15 twips a pixel: 560 twips is 37, 400 twips 27.
  EXPECT_EQ(view->verticalHeader()->width(), 37);
  for (int c = 0; c < 18; ++c) EXPECT_EQ(view->columnWidth(c), 27) << c;
  EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(AppTest, OpensScrolledToTheLatestDraw) {
  WriteHistory(tools::SampleHistory(3000, 5));
  window::frmMain window;
  window.ShowForm(load::OnFormLoad(dir_.string(), load::DesignMetrics()));
  window.show();
  window::GridView* view = &window.MainGridView();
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
              window::GridView* view = nullptr;
              for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<window::frmMain*>(w)) view = &window->MainGridView();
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

// The face's own bitmaps are found at the sizes it has them, not between
// nor beyond: AR PL UMing has them from 11 to 16 pixels, and is drawn from
// them at its 12.
TEST(DesignFont, IsDrawnFromTheFacesBitmapsWhereItHasThem) {
  const QFont font = faces::DesignFont();
  if (QFontInfo(font).family() != QStringLiteral("AR PL UMing CN")) GTEST_SKIP() << "AR PL UMing is not the face found";
  const std::vector<std::pair<int, bool>> sizes = {{10, false}, {11, true}, {12, true}, {16, true}, {17, false}, {24, false}};
  for (const auto& [pixels, has] : sizes) EXPECT_EQ(faces::HasBitmapsAt(font, pixels), has) << pixels << " pixels";
  EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

// The program finds its folder before the toolkit starts: the same folder
// the toolkit names.
TEST(ExecutableDir, IsTheToolkitsApplicationFolder) {
  const std::optional<std::string> dir = platform::ExecutableDir();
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
  const load::FormData& form() { return static_cast<window::TableModel*>(model())->Form(); }

  window::frmMain window_;
};

TEST_F(TableTellsTest, RolesAreTheTablesTexts) {
  for (int col = 1; col < 19; ++col) {
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::DisplayRole), words::CellText(form(), 0, col));
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::ToolTipRole), words::CellToolTip(form(), 0, col));
    EXPECT_EQ(Header(col - 1, Qt::Horizontal, Qt::AccessibleDescriptionRole), words::CellDescription(form(), 0, col));
    for (int row = 1; row <= 2; ++row) {
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::DisplayRole), words::CellText(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::AccessibleTextRole), words::CellText(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::ToolTipRole), words::CellToolTip(form(), row, col));
      EXPECT_EQ(Cell(row - 1, col - 1, Qt::AccessibleDescriptionRole), words::CellDescription(form(), row, col));
    }
  }
  const std::string setRecord =
      "\n以往整组排除成功 0/1 期（0.0%），随机约 0.8 期（81.2%）\n与随机无明显差别：纯随机也常有这样的差距（p ≈ 0.42）";
  EXPECT_EQ(Header(1, Qt::Vertical, Qt::ToolTipRole), "2008132\n下期排除：01 11 12 13" + setRecord);
  EXPECT_EQ(Header(1, Qt::Vertical, Qt::AccessibleDescriptionRole), "期号，下期排除：01 11 12 13" + setRecord);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Header(row, Qt::Vertical, Qt::ToolTipRole), words::CellToolTip(form(), row + 1, 0));
    EXPECT_FALSE(model()->headerData(row, Qt::Vertical, Qt::BackgroundRole).isValid());
  }
}

TEST_F(TableTellsTest, CopyKeyCopiesTheSelectionAsTabSeparatedLinesAndAnHtmlTable) {
  window::GridView& view = window_.MainGridView();
  QItemSelectionModel* selection = view.selectionModel();
  const auto copy = [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(&view, &press);
    return QGuiApplication::clipboard()->text().toStdString();
  };
  // Draw 1's and draw 2's first two reds, behind their issues: two whole
  // columns of two draws, named; the HTML flavour holds the same cells in
  // their colours.
  selection->select(QItemSelection(model()->index(0, 0), model()->index(1, 1)), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(copy(), "期号\t红1\t红2\n2008131\t27\t05\n2008132\t05\t12");
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->html().toStdString(), words::CopyHtml(form(), std::vector<words::CellBlock>{{1, 1, 2, 2}}));
  EXPECT_NE(copied->html().indexOf(QStringLiteral("style=\"color:#ff0000\"><font color=\"#ff0000\">27</font></td>")), -1);
  // Two cells apart: the cells between them stay empty.
  selection->select(model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  selection->select(model()->index(1, 2), QItemSelectionModel::Select);
  EXPECT_EQ(copy(), "2008131\t27\t\t\n2008132\t\t\t19");
  // Nothing selected: the current cell, as a one-cell selection copies it.
  selection->clearSelection();
  selection->setCurrentIndex(model()->index(1, 2), QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(selection->selection().isEmpty());
  EXPECT_EQ(copy(), "2008132\t19");
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html().toStdString(),
            words::CopyHtml(form(), std::vector<words::CellBlock>{{2, 3, 2, 3}}));
  // Ctrl+A selects the whole table, the exclusions included, and the copy
  // begins with the columns' names.
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
  QApplication::sendEvent(&view, &all);
  EXPECT_EQ(copy(), words::CopyText(form(), std::vector<words::CellBlock>{{1, 1, 2, 18}}));
  EXPECT_EQ(copy().rfind("期号\t红1\t", 0), 0u);
}

// The view of the worked example plus one draw: where the keys start, what a
// header click selects, and how Ctrl+Home and Ctrl+End move the selection.
class TableKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.ShowForm(testing_support::LoadOf(std::string(testing_support::kWorkedExample) +
                                             "2008133 01 02 03 04 05 06 01\r\n"));
    window_.show();
    // No modifier is held over from an earlier test: the application takes
    // the modifiers held from the last key pressed.
    QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(&window_, &none);
  }
  window::GridView& view() { return window_.MainGridView(); }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&view(), &press);
  }
  QModelIndexList Selected() {
    QModelIndexList selected = view().selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    return selected;
  }
  QModelIndex At(int row, int col) { return view().model()->index(row, col); }
  void Click(QHeaderView* header, int section) {
    const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section), 1);
    const QPoint centre = header->orientation() == Qt::Horizontal
                              ? QPoint(rect.center().x(), header->height() / 2)
                              : QPoint(header->width() / 2, rect.left() + header->sectionSize(section) / 2);
    QMouseEvent press(QEvent::MouseButtonPress, centre, header->viewport()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, header->viewport()->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
  }

  window::frmMain window_;
};

TEST_F(TableKeysTest, KeysStartAtTheLatestDrawsFirstCell) {
  EXPECT_EQ(view().currentIndex(), At(2, 0));
  EXPECT_TRUE(Selected().isEmpty());
  Press(Qt::Key_Down);
  EXPECT_EQ(view().currentIndex(), At(2, 0));
  Press(Qt::Key_Up);
  EXPECT_EQ(view().currentIndex(), At(1, 0));
  EXPECT_EQ(Selected(), QModelIndexList{At(1, 0)});
}

TEST_F(TableKeysTest, CtrlHomeAndCtrlEndMoveTheSelectionWithTheCurrentCell) {
  Press(Qt::Key_Up);
  Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view().currentIndex(), At(0, 0));
  EXPECT_EQ(Selected(), QModelIndexList{At(0, 0)});
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view().currentIndex(), At(2, 17));
  EXPECT_EQ(Selected(), QModelIndexList{At(2, 17)});
  Press(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Selected(), QModelIndexList{At(2, 16)});
  // Shift still extends.
  Press(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (QModelIndexList{At(1, 16), At(2, 16)}));
}

TEST_F(TableKeysTest, HeaderClicksSelectRowsAndColumns) {
  Click(view().verticalHeader(), 1);
  EXPECT_TRUE(view().selectionModel()->isRowSelected(1, {}));
  EXPECT_EQ(Selected().size(), 18);
  Click(view().horizontalHeader(), 13);
  EXPECT_TRUE(view().selectionModel()->isColumnSelected(13, {}));
  EXPECT_EQ(Selected().size(), 3);
}

// What the accessible table counts and selects, where the accessibility bus
// of this toolkit's version asks for no count: its parent and its cells',
// the selected cells, a row or a column selected, and none beyond the
// table's edges.
TEST_F(TableKeysTest, TheAccessibleTableCountsTheSelectedCells) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view());
  ASSERT_NE(accessible, nullptr);
  QAccessibleTableInterface* table = accessible->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(accessible->parent(), nullptr);
  EXPECT_EQ(accessible->parent()->object(), view().parentWidget());
  ASSERT_NE(table->cellAt(2, 17), nullptr);
  EXPECT_EQ(table->cellAt(2, 17)->parent(), accessible);
  EXPECT_EQ(table->selectedCellCount(), 0);
  EXPECT_TRUE(table->selectRow(1));
  EXPECT_EQ(table->selectedCellCount(), 18);
  EXPECT_EQ(table->selectedCells().size(), 18);
  EXPECT_TRUE(table->selectColumn(13));
  EXPECT_EQ(table->selectedCellCount(), 20);
  EXPECT_EQ(table->selectedRows(), QList<int>{1});
  EXPECT_EQ(table->selectedColumns(), QList<int>{13});
  for (const auto& [row, col] : {std::pair(-1, 0), std::pair(3, 0), std::pair(0, 18)}) {
    EXPECT_EQ(table->cellAt(row, col), nullptr) << row << ", " << col;
  }
  EXPECT_FALSE(table->selectRow(3));
  EXPECT_FALSE(table->selectColumn(18));
  EXPECT_EQ(table->selectedCellCount(), 20);
  EXPECT_TRUE(table->unselectRow(1));
  EXPECT_EQ(table->selectedCellCount(), 2);
}

// The corner takes the flag's background for a file written newest first,
// and only then.
TEST(TableCorner, TellsAFileWrittenNewestFirst) {
  struct Case {
    const char* what;
    std::string history;
    bool flagged;
  };
  const Case cases[] = {
      {"oldest first", testing_support::kWorkedExample, false},
      {"newest first", "2008132 05 12 19 22 27 31 12\r\n2008131 27 05 19 31 12 22 09\r\n", true},
      {"one draw", "2008131 27 05 19 31 12 22 09\r\n", false},
  };
  for (const Case& c : cases) {
    window::TableModel model;
    model.SetForm(testing_support::LoadOf(c.history));
    const QVariant corner = model.CellData(0, 0, Qt::BackgroundRole);
    EXPECT_EQ(corner.isValid(), c.flagged) << c.what;
    if (c.flagged) {
      EXPECT_EQ(corner.value<QBrush>().color(), QColor(255, 235, 156)) << c.what;
    }
  }
}

// The dark pixels of an image, text on a header's light background: where
// they lie, relative to the box around them all.
struct Ink {
  QRect box;
  std::vector<QPoint> pixels;
};
Ink InkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) ink.box |= QRect(x, y, 1, 1);
    }
  }
  for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
    for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) ink.pixels.push_back(QPoint(x, y) - ink.box.topLeft());
    }
  }
  return ink;
}

// The corner shows the issue column's name, 期号, as a header shows its
// label: in the table's face, in the header's text colour, centred.
TEST(TableCorner, ShowsTheIssueColumnsName) {
  window::frmMain window;
  window.ShowForm(testing_support::LoadOf(testing_support::kWorkedExample));
  window.show();
  window::GridView& view = window.MainGridView();
  auto* corner = view.findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  const QImage shown = corner->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage label(shown.size(), QImage::Format_RGB32);
  label.fill(shown.pixel(2, shown.height() / 2));
  {
    QPainter painter(&label);
    painter.setFont(view.font());
    painter.setPen(corner->palette().color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(label.rect(), Qt::AlignCenter, QStringLiteral("期号"));
  }
  const Ink drawn = InkOf(shown), expected = InkOf(label);
  ASSERT_FALSE(expected.pixels.empty());
  // The same strokes, within a pixel or two of the same place.
  EXPECT_EQ(drawn.pixels, expected.pixels);
  EXPECT_LE((drawn.box.center() - expected.box.center()).manhattanLength(), 2)
      << drawn.box.x() << ", " << drawn.box.y() << " for " << expected.box.x() << ", " << expected.box.y();
}

// A history longer than the view, scrolled: what a click on a header or the
// corner and typed digits do to the current cell, the selection and the view.
class TableClicksTest : public TableKeysTest {
 protected:
  void SetUp() override {
    window_.ShowForm(testing_support::LoadOf(tools::SampleHistory(300, 5)));
    window_.show();
    Hold(Qt::NoModifier);
  }
  // The modifiers that the next click is made with, as a key held down.
  void Hold(Qt::KeyboardModifiers modifiers) {
    QKeyEvent held(QEvent::KeyPress, Qt::Key_unknown, modifiers);
    QApplication::sendEvent(&window_, &held);
  }
  void Type(const QString& digits) {
    for (const QChar digit : digits) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
      QApplication::sendEvent(&view(), &press);
    }
  }
  int Issue(const QString& issue) {
    for (int row = 0; row < view().model()->rowCount(); ++row) {
      if (view().model()->headerData(row, Qt::Vertical).toString() == issue) return row;
    }
    return -1;
  }
  QString IssueOf(int row) { return view().model()->headerData(row, Qt::Vertical).toString(); }
  int Scrolled() { return view().verticalScrollBar()->value(); }
  QList<int> SelectedColumns() {
    QList<int> columns;
    for (const QModelIndex& column : view().selectionModel()->selectedColumns()) columns.push_back(column.column());
    std::sort(columns.begin(), columns.end());
    return columns;
  }
};

TEST_F(TableClicksTest, AColumnsHeaderKeepsTheCurrentRowAndTheView) {
  // The latest draw's first cell, the view at its end.
  ASSERT_EQ(view().currentIndex(), At(299, 0));
  const int end = Scrolled();
  ASSERT_EQ(end, view().verticalScrollBar()->maximum());
  ASSERT_GT(end, 0);
  Click(view().horizontalHeader(), 13);
  EXPECT_EQ(view().currentIndex(), At(299, 13));
  EXPECT_EQ(Scrolled(), end);
  EXPECT_EQ(SelectedColumns(), QList<int>{13});
  EXPECT_EQ(view().selectionModel()->selectedIndexes().size(), 300);
  // Away from the current row, the view stays where the wheel left it.
  Press(Qt::Key_Up);
  view().verticalScrollBar()->setValue(10);
  Click(view().horizontalHeader(), 5);
  EXPECT_EQ(view().currentIndex(), At(298, 5));
  EXPECT_EQ(Scrolled(), 10);
  struct Case {
    const char* what;
    Qt::KeyboardModifiers held;
    int column;
    QList<int> selected;
  };
  const Case cases[] = {
      {"Shift extends from the column pressed before", Qt::ShiftModifier, 7, {5, 6, 7}},
      {"Ctrl adds a column", Qt::ControlModifier, 13, {5, 6, 7, 13}},
      {"Ctrl takes a selected one away", Qt::ControlModifier, 6, {5, 7, 13}},
      {"a plain click selects its column alone", Qt::NoModifier, 2, {2}},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    Click(view().horizontalHeader(), c.column);
    EXPECT_EQ(SelectedColumns(), c.selected) << c.what;
    EXPECT_EQ(view().currentIndex(), At(298, c.column)) << c.what;
    EXPECT_EQ(Scrolled(), 10) << c.what;
  }
}

TEST_F(TableClicksTest, TheCornerSelectsTheWholeTable) {
  auto* corner = view().findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  const int end = Scrolled();
  const QPoint centre = corner->rect().center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, centre, corner->mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(corner, &click);
  }
  EXPECT_EQ(view().selectionModel()->selectedIndexes().size(), 300 * 18);
  EXPECT_EQ(view().currentIndex(), At(299, 0));
  EXPECT_EQ(Scrolled(), end);
}

TEST_F(TableClicksTest, TypedDigitsFindTheLatestDrawWhoseIssueEndsWithThem) {
  // Issues run by year: 2003001 to 2003153, then 2004001 on, 300 of them.
  ASSERT_EQ(IssueOf(0), "2003001");
  const int interval = QApplication::keyboardInputInterval();
  // Each key within the interval refines the search; after it, a new one begins.
  const auto afterTheInterval = [&] {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() <= QApplication::keyboardInputInterval()) QThread::msleep(5);
  };
  QApplication::setKeyboardInputInterval(200);
  struct Case {
    const char* typed;
    const char* found;
  };
  const Case cases[] = {
      {"096", "2004096"}, {"50", "2004050"}, {"150", "2003150"}, {"2003001", "2003001"}, {"2004147", "2004147"},
  };
  for (const Case& c : cases) {
    afterTheInterval();
    Type(c.typed);
    EXPECT_EQ(IssueOf(view().currentIndex().row()), c.found) << c.typed;
    EXPECT_EQ(Selected(), QModelIndexList{view().currentIndex()}) << c.typed;
  }
  // The found draw in the middle of the view (as Qt centres a row in a view
  // that scrolls by rows: within two rows of it), the column kept.
  afterTheInterval();
  Press(Qt::Key_Right);
  Type("096");
  ASSERT_EQ(view().currentIndex(), At(Issue("2004096"), 1));
  const QRect shown = view().visualRect(view().currentIndex());
  EXPECT_LE(std::abs(shown.center().y() - view().viewport()->rect().center().y()), 2 * view().rowHeight(0))
      << shown.y() << " in " << view().viewport()->height();
  // Digits that no issue ends with leave the current cell where it was,
  // though 2 and 20 end issues.
  afterTheInterval();
  Type("2024");
  EXPECT_EQ(view().currentIndex(), At(Issue("2004096"), 1)) << IssueOf(view().currentIndex().row()).toStdString();
  EXPECT_EQ(view().selectionModel()->selectedIndexes(), QModelIndexList{At(Issue("2004096"), 1)});
  // Typed on within the interval, a search refines what it found: 9, 96, 096.
  afterTheInterval();
  Type("9");
  EXPECT_EQ(IssueOf(view().currentIndex().row()), "2004139");
  Type("6");
  EXPECT_EQ(IssueOf(view().currentIndex().row()), "2004096");
  QApplication::setKeyboardInputInterval(interval);
}

// A history written newest first has its latest draw at the top.
TEST(TableSearch, FindsTheLatestDrawOfAHistoryWrittenNewestFirst) {
  window::frmMain window;
  window.ShowForm(testing_support::LoadOf("2008133 01 02 03 04 05 06 01\r\n2008033 05 12 19 22 27 31 12\r\n"
                                          "2007133 27 05 19 31 12 22 09\r\n"));
  window.show();
  auto* view = window.findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  view->keyboardSearch(QStringLiteral("33"));
  EXPECT_EQ(view->currentIndex().row(), 0);
}

// What hovering shows: a tooltip only where it tells more than the cell or
// the issue shows; an issue too long for its column shows whole on hover.
TEST(TableToolTips, OnlyWhereTheyTellMore) {
  window::frmMain window;
  window.ShowForm(testing_support::LoadOf("2008131 27 05 19 31 12 22 09\r\n20081320000 05 12 19 22 27 31 12\r\n"
                                          "2008133 01 02 03 04 05 06 01\r\n"));
  window.show();
  window::GridView& view = window.MainGridView();
  const auto hover = [](QWidget* where, QPoint at) {
    // A tooltip hides a moment after it is told to.
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QHelpEvent help(QEvent::ToolTip, at, where->mapToGlobal(at));
    QApplication::sendEvent(where, &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  const auto cell = [&](int row, int col) { return view.visualRect(view.model()->index(row, col)).center(); };
  QHeaderView* issues = view.verticalHeader();
  const auto issue = [&](int row) {
    return QPoint(issues->width() / 2, issues->sectionViewportPosition(row) + issues->sectionSize(row) / 2);
  };
  EXPECT_EQ(hover(view.viewport(), cell(0, 0)), "") << "a red shown whole";
  EXPECT_EQ(hover(view.viewport(), cell(0, 13)).rfind("第 5 号排除 = ", 0), 0u) << "an exclusion";
  EXPECT_EQ(hover(issues->viewport(), issue(0)), "") << "a seven-digit issue shown whole";
  EXPECT_EQ(hover(issues->viewport(), issue(1)), "20081320000") << "an issue cut at its start";
  // The last issue tells the next draw's exclusions (and, after the longer
  // issue above it, that it is out of order).
  const std::string last = hover(issues->viewport(), issue(2));
  EXPECT_EQ(last.rfind("2008133\n", 0), 0u) << last;
  EXPECT_NE(last.find("\n下期排除：04 06 10 15"), std::string::npos) << last;
  QHeaderView* columns = view.horizontalHeader();
  const QPoint blue(columns->sectionViewportPosition(12) + 5, columns->height() / 2);
  EXPECT_EQ(hover(columns->viewport(), blue), "蓝：开出的蓝球");
  QToolTip::hideText();
}

}  // namespace
