#include "window/grid_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "faces/issue_digits.h"
#include "table/colours.h"

namespace window {

namespace {

// Grid lines in their own colour, whatever the desktop's style draws them in.
class GridLineStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Table_GridLineColor) return static_cast<int>(ColorOf(table::kGridLines).rgb());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The rows' height at design time.
constexpr double kRowTwips = 240;

// The space a cell's or a header's text leaves beside it, each side.
constexpr int kTextMargin = 1;
// The issue column's: its section's border takes the last pixel, and the
// text keeps one more free.
constexpr int kIssueBorder = 1, kIssueMargin = 1;

// A flag's background, flat in its colour as named, over the part of a fixed
// cell that the style shades as a button's face: all but the border that it
// draws on the cell's last row and, where `rightBorder`, its last column.
void FillFlag(QPainter* painter, const QRect& rect, const QBrush& flag, bool rightBorder) {
  painter->fillRect(rect.adjusted(0, 0, rightBorder ? -1 : 0, -1), flag);
}

// Whether `text` fits a cell of `width` pixels whole.
bool Fits(const QFontMetrics& metrics, const QString& text, int width) {
  return metrics.horizontalAdvance(text) <= width - 2 * kTextMargin;
}

// A header whose breadth is fixed (the fixed column's width, the row
// height), as the grid's are. QHeaderView's own hint measures the texts of up
// to 200 sections, a few milliseconds that no layout here uses.
//
// The vertical one is the issue column: 37 pixels, narrower than a
// seven-digit issue in the table's face, so it draws issues of digits in a
// digit face of its own that fits seven, and any other issue in the table's
// face small enough to fit seven digits; a longer issue shows its end, which
// is what tells draws apart.
class FixedHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;
  QSize sizeHint() const override {
    return orientation() == Qt::Vertical ? QSize(minimumWidth(), defaultSectionSize())
                                         : QSize(defaultSectionSize(), minimumHeight());
  }

  // The face and width an issue is drawn in, and the text shown of it.
  QFont IssueFont() const {
    if (!issueFont_ || issueFontFor_ != std::pair(font(), width())) {
      issueFontFor_ = {font(), width()};
      issueFont_ = FittedFont(font(), QString(7, u'0'), TextWidth());
    }
    return *issueFont_;
  }
  QString ShownIssue(const QString& issue) const {
    if (faces::IsIssueDigits(issue)) return faces::ShownIssueDigits(issue, width() - kIssueBorder);
    return QFontMetrics(IssueFont(), this).elidedText(issue, Qt::ElideLeft, TextWidth());
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (orientation() == Qt::Horizontal) {
      QHeaderView::paintSection(painter, rect, logicalIndex);
      return;
    }
    // The section as any header's (its background brush included), then
    // the issue in the narrowed face.
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QString issue = option.text;
    option.text.clear();
    // The style leaves the painter clipped to nothing once it has drawn.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    const QVariant flag = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    if (flag.canConvert<QBrush>()) FillFlag(painter, rect, flag.value<QBrush>(), true);
    const QRect textRect = rect.adjusted(0, 0, -kIssueBorder, 0);
    const QColor ink = option.palette.color(QPalette::ButtonText);
    if (faces::IsIssueDigits(issue)) {
      faces::DrawIssueDigits(*painter, textRect, ShownIssue(issue), ink);
      return;
    }
    painter->save();
    painter->setFont(IssueFont());
    painter->setPen(ink);
    painter->drawText(textRect, Qt::AlignCenter, ShownIssue(issue));
    painter->restore();
  }

  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(event);
      const int section = logicalIndexAt(help->pos());
      // A tooltip that only repeats what the section shows whole is not shown.
      if (section >= 0) {
        const QString toolTip = model()->headerData(section, orientation(), Qt::ToolTipRole).toString();
        const QString text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
        const bool whole = orientation() == Qt::Vertical ? ShownIssue(text) == text
                                                         : Fits(fontMetrics(), text, sectionSize(section));
        if (toolTip == text && whole) {
          QToolTip::hideText();
          event->ignore();
          return true;
        }
      }
    }
    return QHeaderView::viewportEvent(event);
  }

 private:
  int TextWidth() const { return width() - kIssueBorder - kIssueMargin; }

  // `font` at the largest pixel size, down to two thirds of its own, at
  // which `text` fits `width` pixels of this header; hinted, a Song face's
  // digits are 6 pixels wide at 12 pixels and 5 at 10, so that a seven-digit
  // issue takes 42 or 35 pixels.
  QFont FittedFont(const QFont& font, const QString& text, int width) const {
    QFont fitted = font;
    const int size = QFontInfo(font).pixelSize();
    for (int pixels = size; pixels >= (2 * size + 2) / 3; --pixels) {
      fitted.setPixelSize(pixels);
      if (QFontMetrics(fitted, this).horizontalAdvance(text) <= width) break;
    }
    return fitted;
  }

  mutable std::optional<QFont> issueFont_;
  mutable std::pair<QFont, int> issueFontFor_;
};

// A cell's tooltip shows only where it tells more than the cell shows. A
// selected cell keeps its text's colour and underline on a light highlight,
// and the current cell is framed, as spreadsheets draw them; the desktop's
// highlight would turn every text white.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Framed whether or not the view has the focus, in place of the style's
    // focus rectangle.
    const auto* view = qobject_cast<const QAbstractItemView*>(cell.widget);
    const bool current = view && view->currentIndex() == index;
    cell.state &= ~QStyle::State_HasFocus;
    if (cell.state & QStyle::State_Selected) {
      cell.palette.setBrush(QPalette::Highlight, ColorOf(table::kSelectionBackground));
      cell.palette.setBrush(QPalette::HighlightedText, cell.palette.brush(QPalette::Text));
    }
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (current) {
      painter->save();
      painter->setPen(QPen(ColorOf(table::kCurrentCellFrame), 0));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRectF(cell.rect).adjusted(0.5, 0.5, -0.5, -0.5));
      painter->restore();
    }
  }
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (event->type() == QEvent::ToolTip && index.data(Qt::ToolTipRole).toString() == text &&
        Fits(option.fontMetrics, text, option.rect.width())) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
};

// A vertical scroll bar that shows each flagged row as a mark in the
// warning colour at its place in the groove, as an editor's overview ruler
// shows its errors: a glance at it tells every flag, wherever it stands.
// Marks that fall on one pixel are drawn once, so that painting costs at
// most a rectangle a pixel of the groove, whatever the number of rows.
class MarkedScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

  // The rows to mark (0 to rows - 1, ascending) among rows.
  void SetMarks(std::vector<int> marks, int rows) {
    marks_ = std::move(marks);
    rows_ = rows;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (marks_.empty() || rows_ <= 0) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    if (groove.height() <= 0) return;
    constexpr int kMarkHeight = 4;
    const QColor colour = ColorOf(table::kFlagBackground);
    QPainter painter(this);
    int lastTop = -1;
    for (const int row : marks_) {
      // The mark's middle at the middle of the row's share of the groove.
      const auto middle = (std::int64_t{2} * row + 1) * groove.height() / (std::int64_t{2} * rows_);
      const int top = std::clamp(groove.top() + static_cast<int>(middle) - kMarkHeight / 2, groove.top(),
                                 groove.bottom() + 1 - kMarkHeight);
      if (top == lastTop) continue;
      lastTop = top;
      painter.fillRect(QRect(groove.left() + 1, top, groove.width() - 2, kMarkHeight), colour);
    }
  }

 private:
  std::vector<int> marks_;
  int rows_ = 0;
};

// The view's rows (0 from the first draw) that the scroll bar marks: each
// flagged draw's, and the last draw's where its exclusions are not the next
// draw's.
std::vector<int> MarkedRows(const load::FormData& form, int fixedRows) {
  const checks::HistoryChecks& checks = form.Checks;
  std::vector<int> rows;
  rows.reserve(checks.flags.size() + 1);
  for (const checks::LineFlag& flag : checks.flags) rows.push_back(flag.row - fixedRows);
  if (checks.LastRowStale() && (rows.empty() || rows.back() != checks.draws - fixedRows)) {
    rows.push_back(checks.draws - fixedRows);
  }
  return rows;
}

// The keys that move the current cell.
bool IsMove(int key) {
  switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown: return true;
    default: return false;
  }
}

}  // namespace

int GridView::Pixels(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

GridView::GridView(TableModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  auto* style = new GridLineStyle;
  style->setParent(this);
  setStyle(style);
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  setItemDelegate(new CellDelegate(this));
  setVerticalScrollBar(new MarkedScrollBar(Qt::Vertical, this));
  setModel(&model_);
  setWordWrap(false);
  // A click on the corner selects the whole table.
  setCornerButtonEnabled(true);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    // A click on a header selects its row or column.
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
  }
  // The columns' header selects as Qt's, but keeps the current row.
  QHeaderView* columns = horizontalHeader();
  disconnect(columns, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(columns, &QHeaderView::sectionEntered, this, nullptr);
  connect(columns, &QHeaderView::sectionPressed, this, [this](int column) { SelectColumns(column, false); });
  connect(columns, &QHeaderView::sectionEntered, this, [this](int column) { SelectColumns(column, true); });
  // The fixed column's header shows the text of the grid's cell (0, 0).
  corner_ = findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);
  connect(&model_, &QAbstractItemModel::modelReset, this, &GridView::ApplyGrid);
  ApplyFont();
  ApplyGrid();
}

// The headers take the table's font, whatever the desktop gives headers.
// Rows are the design's height whatever face is found: a 12-pixel Song
// face's line with two pixels above and below. A face of taller metrics
// (Noto CJK's line is 17 pixels at that size) would otherwise show a third
// fewer draws.
void GridView::ApplyFont() {
  horizontalHeader()->setFont(font());
  verticalHeader()->setFont(font());
  const int height = Pixels(kRowTwips);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
}

void GridView::ApplyGrid() {
  const table::Grid& grid = model_.Form().MainGrid;
  setGeometry(Pixels(grid.Left()), Pixels(grid.Top()), Pixels(grid.Width()), Pixels(grid.Height()));
  const int fixedRows = model_.FixedRows(), fixedCols = model_.FixedCols();
  horizontalHeader()->setVisible(fixedRows > 0);
  verticalHeader()->setVisible(fixedCols > 0);
  horizontalHeader()->setMinimumSectionSize(1);
  for (int col = fixedCols; col < grid.Cols(); ++col) {
    horizontalHeader()->resizeSection(col - fixedCols, Pixels(grid.ColWidth(col)));
  }
  if (fixedCols > 0) verticalHeader()->setFixedWidth(Pixels(grid.ColWidth(0)));
  if (corner_) {
    corner_->setAccessibleName(model_.CellData(0, 0, Qt::DisplayRole).toString());
    corner_->setToolTip(model_.CellData(0, 0, Qt::ToolTipRole).toString());
    corner_->update();
  }
  // The accessibility bus shows the corner as an empty cell of the table:
  // what the corner tells is the table's own description there.
  setAccessibleDescription(model_.CellData(0, 0, Qt::AccessibleDescriptionRole).toString());
  static_cast<MarkedScrollBar*>(verticalScrollBar())->SetMarks(MarkedRows(model_.Form(), fixedRows), model_.rowCount());
  setVisible(grid.Visible());
  pendingTopRow_ = grid.TopRow();
  // The keys move from the top row's first cell, which is then in view.
  const int topRow = grid.TopRow() - fixedRows;
  if (topRow >= 0 && topRow < model_.rowCount() && model_.columnCount() > 0) {
    selectionModel()->setCurrentIndex(model_.index(topRow, 0), QItemSelectionModel::NoUpdate);
  }
  ApplyTopRow();
}

void GridView::ApplyTopRow() {
  if (pendingTopRow_ < 0 || !isVisible()) return;
  // Scrolls per row: the bar's value is the first scrolling row shown, and
  // it stops where the last row reaches the bottom.
  verticalScrollBar()->setValue(pendingTopRow_ - model_.FixedRows());
  pendingTopRow_ = -1;
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  ApplyTopRow();
}

void GridView::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  updateGeometries();
}

void GridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyFont();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// With nothing selected the current cell is copied, as a selection of it
// alone would be (the window opens with a cell current and none selected).
void GridView::CopySelection() {
  QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty() && currentIndex().isValid()) selection.select(currentIndex(), currentIndex());
  if (selection.isEmpty()) return;
  auto* copy = new QMimeData;
  copy->setText(model_.SelectionText(selection));
  copy->setHtml(model_.SelectionHtml(selection));
  QGuiApplication::clipboard()->setMimeData(copy);
}

// As Qt's header selects columns (Shift from the column first pressed, Ctrl
// adding or taking away, a drag over several), but the current cell only
// takes the column: Qt's makes the top row in view current, scrolled whole
// into view, so that the row the keys were at and the latest draw at the
// bottom are lost.
void GridView::SelectColumns(int column, bool dragged) {
  if (column < 0 || column >= model_.columnCount() || model_.rowCount() == 0) return;
  QItemSelectionModel* selection = selectionModel();
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  const bool ctrl = modifiers & Qt::ControlModifier;
  if (!dragged) {
    if (!(modifiers & Qt::ShiftModifier) || columnAnchor_ < 0 || columnAnchor_ >= model_.columnCount()) {
      columnAnchor_ = column;
    }
    if (ctrl) {
      columnCtrlCommand_ = selection->isColumnSelected(column, {}) ? QItemSelectionModel::Deselect
                                                                   : QItemSelectionModel::Select;
    }
  }
  QItemSelectionModel::SelectionFlags command = QItemSelectionModel::Columns;
  // A drag with Ctrl replaces what the same press added, not all else.
  command |= ctrl ? columnCtrlCommand_ | (dragged ? QItemSelectionModel::Current : QItemSelectionModel::NoUpdate)
                  : QItemSelectionModel::ClearAndSelect;
  const QModelIndex current = currentIndex();
  const int row = current.isValid() ? current.row() : std::max(rowAt(0), 0);
  const int horizontal = horizontalScrollBar()->value(), vertical = verticalScrollBar()->value();
  selection->setCurrentIndex(model_.index(row, column), QItemSelectionModel::NoUpdate);
  selection->select(QItemSelection(model_.index(0, std::min(columnAnchor_, column)),
                                   model_.index(0, std::max(columnAnchor_, column))),
                    command);
  // The view stays where it was, though the current row may lie outside it.
  horizontalScrollBar()->setValue(horizontal);
  verticalScrollBar()->setValue(vertical);
}

void GridView::keyboardSearch(const QString& search) {
  const int rows = model_.rowCount();
  if (rows == 0 || model_.columnCount() == 0 || search.isEmpty()) return;
  // Keys typed within the platform's interval make one search, which
  // remembers where it began.
  const bool continued = lastTyped_.isValid() && lastTyped_.elapsed() <= QApplication::keyboardInputInterval();
  lastTyped_.start();
  if (!continued) {
    searched_.clear();
    searchFrom_ = currentIndex();
    searchFromScrolled_ = verticalScrollBar()->value();
  }
  searched_ += search;
  const int column = searchFrom_.isValid() ? searchFrom_.column() : 0;
  // The latest draw first: the bottom row, or the top one of a history
  // written newest first.
  const bool newestFirst = model_.Form().Checks.newestFirst;
  for (int k = 0; k < rows; ++k) {
    const int row = newestFirst ? k : rows - 1 - k;
    if (model_.headerData(row, Qt::Vertical, Qt::DisplayRole).toString().endsWith(searched_, Qt::CaseInsensitive)) {
      setCurrentIndex(model_.index(row, column));
      scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
      return;
    }
  }
  // Where the digits so far match no issue, the cell the search began at
  // stays current, though their start matched one on the way.
  if (currentIndex() != QModelIndex(searchFrom_)) {
    if (searchFrom_.isValid()) setCurrentIndex(searchFrom_);
    verticalScrollBar()->setValue(searchFromScrolled_);
  }
  QApplication::beep();
}

// Ctrl only takes a move further (Ctrl+Home to the first cell): the
// selection moves with the current cell as on any move.
QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  if (event && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & Qt::ControlModifier) && IsMove(key->key())) {
      const QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier);
      return QTableView::selectionCommand(index, &plain);
    }
  }
  return QTableView::selectionCommand(index, event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter painter(corner_);
    QStyleOptionHeader option;
    option.initFrom(corner_);
    // Its text reads like any header's, also while the window is inactive.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = Qt::Alignment(model_.CellData(0, 0, Qt::TextAlignmentRole).toInt());
    const QVariant flag = model_.CellData(0, 0, Qt::BackgroundRole);
    if (flag.canConvert<QBrush>()) {
      option.palette.setBrush(QPalette::Button, flag.value<QBrush>());
      option.palette.setBrush(QPalette::Window, flag.value<QBrush>());
    }
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, corner_);
    // The style draws the corner as a lone section, with no border of its own at the right.
    if (flag.canConvert<QBrush>()) FillFlag(&painter, option.rect, flag.value<QBrush>(), false);
    // Then the text where the style puts a header's.
    option.text = model_.CellData(0, 0, Qt::DisplayRole).toString();
    option.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, corner_);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, &painter, corner_);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace window
