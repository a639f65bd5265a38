#include "app/table_model.h"

#include <QBrush>
#include <QColor>
#include <QLatin1Char>
#include <algorithm>
#include <utility>

#include "common/utf8.h"
#include "common/visible_text.h"
#include "exclusion/formulas.h"
#include "exclusion/record.h"
#include "table/layout.h"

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

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString TableModel::ShownText(std::string_view text, std::size_t maxBytes) {
  // A cell is a few characters wide, and laying out a text of megabytes
  // would stall the window for as long as it takes.
  if (text.size() <= maxBytes) return FromUtf8(text);
  return FromUtf8(common::Utf8Prefix(text, maxBytes)) + QChar(0x2026);
}

QString TableModel::Explanation(int row, int col) const {
  const table::Grid& grid = form_.MainGrid;
  const int draws = form_.HistoryLines.Count();
  if (grid.Cols() != table::kDrawCols + table::kExclusionCols || col < table::kDrawCols) return {};
  const int slot = grid.Cols() - col;
  if (row == 0) return FromUtf8(exclusion::RecordText(form_.Records.bySlot[static_cast<std::size_t>(slot - 1)]));
  const std::string_view nextBlue = row < draws ? grid.TextMatrix(row + 1, table::kBlueCol) : std::string_view();
  // The row's arithmetic once more, as the load did it: on the cells it
  // succeeded on, so it cannot fail.
  return FromUtf8(exclusion::DescribeSlot(exclusion::WorkRow(grid, row), slot) + "\n" +
                  exclusion::VerdictText(exclusion::VerdictOf(grid, draws, row, col), nextBlue));
}

QString TableModel::Pending(int row, int col) const {
  const bool lastIssue = col == table::kIssueCol && row > 0 && row == form_.ExclusionTable.Draws();
  return lastIssue ? FromUtf8(exclusion::PendingText(form_.ExclusionTable)) : QString();
}

QVariant TableModel::CellData(int row, int col, int role) const {
  const table::Grid& grid = form_.MainGrid;
  switch (role) {
    case Qt::DisplayRole: return ShownText(grid.TextMatrix(row, col));
    // The shown text with its control characters as symbols: the screen
    // reader's bus would end the text at a NUL.
    case Qt::AccessibleTextRole:
      return FromUtf8(common::VisibleControls(ShownText(grid.TextMatrix(row, col)).toStdString()));
    // An exclusion's derivation and verdict, a column's record, the next
    // draw's exclusions at the last issue, and otherwise the text itself,
    // for one wider than its column.
    case Qt::ToolTipRole: {
      if (QString explanation = Explanation(row, col); !explanation.isEmpty()) return explanation;
      QString text = ShownText(grid.TextMatrix(row, col), kMaxToolTipBytes);
      if (const QString pending = Pending(row, col); !pending.isEmpty()) text += QLatin1Char('\n') + pending;
      return text;
    }
    // Read after the cell's text: the same, but for the text itself; at an
    // issue, the issue column's title, which its cells have no header for.
    case Qt::AccessibleDescriptionRole: {
      if (QString explanation = Explanation(row, col); !explanation.isEmpty()) return explanation;
      if (col != table::kIssueCol || row == 0) return {};
      QString text = ShownText(grid.TextMatrix(0, table::kIssueCol));
      if (const QString pending = Pending(row, col); !pending.isEmpty()) text += QStringLiteral("，") + pending;
      return text;
    }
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
    default: return {};
  }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(index.row() + fixedRows_, index.column() + fixedCols_, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) return fixedRows_ ? CellData(0, section + fixedCols_, role) : QVariant();
  if (!fixedCols_) return {};
  return CellData(section + fixedRows_, 0, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace app
