#include "app/grid_view.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Grid lines in RGB(192, 192, 192), whatever the desktop's style draws them in.
class GridLineStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Table_GridLineColor) return static_cast<int>(qRgb(192, 192, 192));
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// A header whose breadth is fixed (the fixed column's width, the row
// height), as the grid's are. QHeaderView's own hint measures the texts of up
// to 200 sections, a few milliseconds that no layout here uses.
class FixedHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;
  QSize sizeHint() const override {
    return orientation() == Qt::Vertical ? QSize(minimumWidth(), defaultSectionSize())
                                         : QSize(defaultSectionSize(), minimumHeight());
  }
};

}  // namespace

int GridView::Pixels(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

GridView::GridView(TableModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  auto* style = new GridLineStyle;
  style->setParent(this);
  setStyle(style);
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  setModel(&model_);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
  }
  // The fixed column's header shows the text of the grid's cell (0, 0).
  corner_ = findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);
  connect(&model_, &QAbstractItemModel::modelReset, this, &GridView::ApplyGrid);
  ApplyRowHeight();
  ApplyGrid();
}

void GridView::ApplyRowHeight() {
  const int height = fontMetrics().height() + 4;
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
  setVisible(grid.Visible());
  pendingTopRow_ = grid.TopRow();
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
  if (event->type() == QEvent::FontChange) ApplyRowHeight();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(model_.SelectionText(selectionModel()->selection()));
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter painter(corner_);
    QStyleOptionHeader option;
    option.initFrom(corner_);
    // The corner is not clickable, but its text reads like any header's.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = model_.CellData(0, 0, Qt::DisplayRole).toString();
    option.textAlignment = Qt::Alignment(model_.CellData(0, 0, Qt::TextAlignmentRole).toInt());
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace app
