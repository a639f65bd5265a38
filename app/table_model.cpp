#include "app/table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <utility>

namespace app {

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::SetForm(FormData form) {
  beginResetModel();
  form_ = std::move(form);
  const table::Grid& grid = form_.MainGrid;
  fixedRows_ = std::min({grid.FixedRows(), grid.Rows(), 1});
  fixedCols_ = std::min({grid.FixedCols(), grid.Cols(), 1});
  endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : form_.MainGrid.Rows() - fixedRows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : form_.MainGrid.Cols() - fixedCols_;
}

QString TableModel::ShownText(std::string_view text, std::size_t maxBytes) {
  // A cell is a few characters wide, and laying out a text of megabytes
  // would stall the window for as long as it takes.
  if (text.size() <= maxBytes) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(cut)) + QChar(0x2026);
}

QVariant TableModel::CellData(int row, int col, int role) const {
  const table::Grid& grid = form_.MainGrid;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return ShownText(grid.TextMatrix(row, col));
    // The text on hover too, for one wider than its column.
    case Qt::ToolTipRole:
      return ShownText(grid.TextMatrix(row, col), kMaxToolTipBytes);
    case Qt::ForegroundRole: {
      const table::Color color = grid.CellForeColor(row, col);
      if (color == table::Color::Default) return {};
      const table::Rgb rgb = table::RgbOf(color);
      return QBrush(QColor(rgb.red, rgb.green, rgb.blue));
    }
    case Qt::TextAlignmentRole: {
      Qt::Alignment horizontal = Qt::AlignLeft;
      switch (grid.ColAlignment(col)) {
        case table::Alignment::Left: horizontal = Qt::AlignLeft; break;
        case table::Alignment::Center: horizontal = Qt::AlignHCenter; break;
        case table::Alignment::Right: horizontal = Qt::AlignRight; break;
      }
      return static_cast<int>(horizontal | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(index.row() + fixedRows_, index.column() + fixedCols_, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) return fixedRows_ ? CellData(0, section + fixedCols_, role) : QVariant();
  if (!fixedCols_) return {};
  // A screen reader tells the issue column's title with each row header:
  // it is the fixed corner cell, which has no accessible cell of its own.
  if (role == Qt::AccessibleDescriptionRole) return fixedRows_ ? CellData(0, 0, Qt::DisplayRole) : QVariant();
  return CellData(section + fixedRows_, 0, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace app
