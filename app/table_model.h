#pragma once

#include <QAbstractTableModel>
#include <string_view>

#include "app/form.h"

namespace app {

// A UTF-8 text as a QString.
QString FromUtf8(std::string_view text);

// The finished table of a load, read-only, for a QTableView: every role of
// every cell is derived from the grid on request, so the view asks only for
// what it draws. The grid's fixed row is shown as the horizontal header and
// its fixed column as the vertical header, so that they do not scroll; at
// most one of each.
class TableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TableModel(QObject* parent = nullptr);

  // Takes a load's finished table, in one model reset.
  void SetForm(FormData form);
  const FormData& Form() const noexcept { return form_; }

  // The grid's fixed rows and columns shown as headers: 0 or 1 each.
  int FixedRows() const noexcept { return fixedRows_; }
  int FixedCols() const noexcept { return fixedCols_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The data of the grid's cell (row, col) by Qt's item roles.
  QVariant CellData(int row, int col, int role) const;

  // The most bytes of a cell's text that the view shows, and that its
  // tooltip shows.
  static constexpr std::size_t kMaxShownBytes = 256;
  static constexpr std::size_t kMaxToolTipBytes = 1024;
  // A text as a cell shows it: at most maxBytes of it, cut at a character
  // boundary and followed by an ellipsis.
  static QString ShownText(std::string_view text, std::size_t maxBytes = kMaxShownBytes);

 private:
  // What an exclusion cell or header tells beyond its text; empty elsewhere.
  QString Explanation(int row, int col) const;
  // The next draw's exclusions, told at the last draw's issue; empty elsewhere.
  QString Pending(int row, int col) const;

  FormData form_;
  int fixedRows_ = 0, fixedCols_ = 0;
};

}  // namespace app
