#include "table/grid_view.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <cmath>

namespace table {

GridTableModel::GridTableModel(const Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  Reset();
}

void GridTableModel::Reset() {
  beginResetModel();
  fixedRows_ = std::min({grid_.FixedRows(), grid_.Rows(), 1});
  fixedCols_ = std::min({grid_.FixedCols(), grid_.Cols(), 1});
  rows_ = grid_.Rows() - fixedRows_;
  cols_ = grid_.Cols() - fixedCols_;
  endResetModel();
}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QString GridTableModel::ShownText(std::string_view text) {
  // A cell is a few characters wide, and laying out a text of megabytes
  // would stall the window for as long as it takes: a longer text is shown
  // by its beginning, cut at a character boundary, and an ellipsis.
  if (text.size() <= kMaxShownBytes) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  std::size_t cut = kMaxShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(cut)) + QChar(0x2026);
}

QVariant GridTableModel::CellData(int row, int col, int role) const {
  // The grid may have changed shape since the last reset while painting was
  // off; such cells are not shown until the next one.
  if (row < 0 || row >= grid_.Rows() || col < 0 || col >= grid_.Cols()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    // The text on hover too, for one wider than its column.
    case Qt::ToolTipRole:
      return ShownText(grid_.TextMatrix(row, col));
    case Qt::ForegroundRole:
      if (const auto color = grid_.CellForeColor(row, col)) return QBrush(QColor(color->r, color->g, color->b));
      return {};
    case Qt::TextAlignmentRole: {
      Qt::Alignment horizontal = Qt::AlignLeft;
      switch (grid_.ColAlignment(col)) {
        case Alignment::Left: horizontal = Qt::AlignLeft; break;
        case Alignment::Center: horizontal = Qt::AlignHCenter; break;
        case Alignment::Right: horizontal = Qt::AlignRight; break;
      }
      return static_cast<int>(horizontal | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(index.row() + fixedRows_, index.column() + fixedCols_, role);
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    return fixedRows_ ? CellData(0, section + fixedCols_, role) : QVariant();
  }
  if (!fixedCols_) return {};
  // A screen reader tells the issue column's title with each row header:
  // it is the fixed corner cell, which has no accessible cell of its own.
  if (role == Qt::AccessibleDescriptionRole) return fixedRows_ ? CellData(0, 0, Qt::DisplayRole) : QVariant();
  return CellData(section + fixedRows_, 0, role);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridTableModel::NotifyCell(int row, int col) {
  const int r = row - fixedRows_, c = col - fixedCols_;
  if (r >= rows_ || c >= cols_) return;
  if (r < 0 && c >= 0) {
    emit headerDataChanged(Qt::Horizontal, c, c);
  } else if (c < 0 && r >= 0) {
    emit headerDataChanged(Qt::Vertical, r, r);
  } else if (r >= 0 && c >= 0) {
    const QModelIndex at = index(r, c);
    emit dataChanged(at, at);
  }
}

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

GridView::GridView(Grid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, this)) {
  auto* style = new GridLineStyle;
  style->setParent(this);
  setStyle(style);
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  setModel(model_);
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
  grid_.SetObserver(this);
  PlacementChanged();
  ApplyRowHeight();
  ApplyLayout();
}

GridView::~GridView() { grid_.SetObserver(nullptr); }

void GridView::ApplyRowHeight() {
  const int height = fontMetrics().height() + 4;
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
}

void GridView::ApplyLayout() {
  const int fixedRows = model_->FixedRows(), fixedCols = model_->FixedCols();
  horizontalHeader()->setVisible(fixedRows > 0);
  verticalHeader()->setVisible(fixedCols > 0);
  horizontalHeader()->setMinimumSectionSize(1);
  for (int c = fixedCols; c < grid_.Cols(); ++c) {
    horizontalHeader()->resizeSection(c - fixedCols, Pixels(grid_.ColWidth(c)));
  }
  if (fixedCols > 0) verticalHeader()->setFixedWidth(Pixels(grid_.ColWidth(0)));
  if (corner_) {
    corner_->setAccessibleName(model_->CellData(0, 0, Qt::DisplayRole).toString());
    corner_->update();
  }
}

void GridView::ApplyTopRow() {
  if (pendingTopRow_ < 0 || !isVisible()) return;
  // Scrolls per row: the bar's value is the first scrolling row shown, and
  // it stops where the last row reaches the bottom.
  verticalScrollBar()->setValue(pendingTopRow_ - model_->FixedRows());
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
    option.text = model_->CellData(0, 0, Qt::DisplayRole).toString();
    option.textAlignment = Qt::Alignment(model_->CellData(0, 0, Qt::TextAlignmentRole).toInt());
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void GridView::RedrawChanged(bool on) {
  setUpdatesEnabled(on);
  if (on) GridReset();
}

void GridView::GridReset() {
  model_->Reset();
  ApplyLayout();
}

void GridView::CellChanged(int row, int col) {
  model_->NotifyCell(row, col);
  if (row == 0 && col == 0) ApplyLayout();
}

void GridView::VisibleChanged(bool visible) { setVisible(visible); }

void GridView::PlacementChanged() {
  setGeometry(Pixels(grid_.Left()), Pixels(grid_.Top()), Pixels(grid_.Width()), Pixels(grid_.Height()));
}

void GridView::TopRowChanged(int row) {
  pendingTopRow_ = row;
  ApplyTopRow();
}

}  // namespace table
