/*
 * Answers a Qt view's questions about one loaded form. A view counts rows and columns without the
 * headers, while the grid, the checks and the words functions count them in, so data, headerData
 * and BlocksOf add fixedRows_ and fixedCols_ before passing a position on. SetForm replaces the
 * form and both offsets inside one reset, and CellData then works out texts, colours and marks on
 * request. No cell's data is kept here, so a new form leaves nothing else to refresh.
 */
#include "window/table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/visible_text.h"
#include "table/columns.h"

namespace window {

namespace {

QString ToQString(const std::string& text) { return QString::fromUtf8(text); }

QBrush BrushOf(const table::Rgb& rgb) { return QBrush(ColorOf(rgb)); }

}  // namespace

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::SetForm(load::FormData form) {
  beginResetModel();
  form_.emplace(std::move(form));
  const table::Grid& grid = form_->MainGrid;
  // The grid's own size bounds the header, so an empty grid gets none and rowCount stays at 0
  // instead of -1. With three fixed rows one becomes the header and the other two scroll as
  // ordinary rows.
  fixedRows_ = std::min({grid.FixedRows(), grid.Rows(), 1});
  fixedCols_ = std::min({grid.FixedCols(), grid.Cols(), 1});
  endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so Qt expects 0 under a valid parent.
  return parent.isValid() ? 0 : form_->MainGrid.Rows() - fixedRows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : form_->MainGrid.Cols() - fixedCols_;
}

// Takes grid coordinates, headers included, and checks no range. An empty QVariant leaves the
// choice to the view.
QVariant TableModel::CellData(int row, int col, int role) const {
  const table::Grid& grid = form_->MainGrid;
  switch (role) {
    case Qt::DisplayRole: return ToQString(words::CellText(*form_, row, col));
    case Qt::ToolTipRole: return ToQString(words::CellToolTip(*form_, row, col));
    // With their control characters as symbols (a description keeps its
    // lines): the screen reader's bus would end a text at a NUL.
    case Qt::AccessibleTextRole: return ToQString(common::VisibleControls(words::CellText(*form_, row, col)));
    case Qt::AccessibleDescriptionRole:
      return ToQString(common::VisibleControls(words::CellDescription(*form_, row, col), common::KeptControls::LineFeeds));
    case Qt::ForegroundRole: {
      const table::Color color = grid.CellForeColor(row, col);
      if (color == table::Color::Default) return {};
      return BrushOf(table::RgbOf(color));
    }
    case Qt::BackgroundRole: {
      const checks::HistoryChecks& checks = form_->Checks;
      if (col == table::kIssueCol && row > 0 && checks.FlagOf(row)) return BrushOf(table::kFlagBackground);
      // The corner tells whatever is flagged, wherever it stands.
      if (col == table::kIssueCol && row == 0 && checks.AnyFault()) return BrushOf(table::kFlagBackground);
      // The last row's exclusions, where they are not the next draw's.
      const bool exclusionOrIssue = col == table::kIssueCol || table::SlotShownIn(grid.Cols(), col) != 0;
      // Row 0 is the header, so the last draw's row equals the number of draws: with 100 draws it
      // is row 100. The test for row > 0 keeps a history of 0 draws from marking the header.
      if (row > 0 && row == checks.draws && checks.LastRowStale() && exclusionOrIssue) return BrushOf(table::kFlagBackground);
      return {};
    }
    case Qt::FontRole: {
      // A failed exclusion is underlined as well as red, so that it does not
      // rest on colour alone; only the underline is set, the view's font
      // gives the rest.
      if (!words::FailedExclusion(*form_, row, col)) return {};
      QFont underlined;
      underlined.setUnderline(true);
      return underlined;
    }
    case Qt::TextAlignmentRole: {
      const bool centred = grid.ColAlignment(col) == table::Alignment::Center;
      return static_cast<int>((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
  }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(index.row() + fixedRows_, index.column() + fixedCols_, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Without a fixed row the header stays blank, where Qt's base class would number the sections.
  // With both headers present the corner, grid cell (0, 0), belongs to no section and is reached
  // through CellData.
  if (orientation == Qt::Horizontal) return fixedRows_ ? CellData(0, section + fixedCols_, role) : QVariant();
  if (!fixedCols_) return {};
  return CellData(section + fixedRows_, 0, role);
}

std::vector<words::CellBlock> TableModel::BlocksOf(const QItemSelection& selection) const {
  std::vector<words::CellBlock> blocks;
  blocks.reserve(static_cast<std::size_t>(selection.size()));
  for (const QItemSelectionRange& range : selection) {
    // Both ends of a range are inclusive, as Qt gives them. With one header each way, view rows 0
    // to 2 and columns 0 to 1 become the block 1, 1, 3, 2.
    blocks.push_back({range.top() + fixedRows_, range.left() + fixedCols_, range.bottom() + fixedRows_,
                      range.right() + fixedCols_});
  }
  return blocks;
}

QString TableModel::SelectionText(const QItemSelection& selection) const {
  return ToQString(words::CopyText(*form_, BlocksOf(selection)));
}

QString TableModel::SelectionHtml(const QItemSelection& selection) const {
  return ToQString(words::CopyHtml(*form_, BlocksOf(selection)));
}

}  // namespace window
