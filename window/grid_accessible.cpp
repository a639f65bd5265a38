/*
 * Answers questions about a GridView for accessibility clients by reading the view, its headers,
 * model and selection at the time of the question. The table numbers the corner, the headers and
 * the cells in one run of child indexes and makes a cell object the first time its index is asked
 * for. QAccessible then owns that object, and the table keeps its id, so that the same index gives
 * the same object again. Since an object is tied to a fixed row and column, a model change drops
 * them all, and pointers to them must not be kept across one.
 */
#include "window/grid_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <map>

#include "window/grid_view.h"

namespace window {

namespace {

class GridAccessible;

// One child of the table: a cell, a column header (row -1), a row header
// (column -1). Rows and columns are the view's model's.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCellAccessible(GridAccessible& table, QTableView* view, int row, int col)
      : table_(table), view_(view), row_(row), col_(col) {}

  // view_ turns null by itself when the view is destroyed; text, rect and state ask this first and
  // then return empty values.
  bool isValid() const override { return view_ && view_->model(); }
  // No QObject stands behind a cell. indexOfChild relies on this to tell cells from the corner,
  // which is a widget.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    const int role = kind == QAccessible::Description ? Qt::AccessibleDescriptionRole : Qt::AccessibleTextRole;
    if (kind != QAccessible::Name && kind != QAccessible::Description) return {};
    const QAbstractItemModel* model = view_->model();
    const QVariant data = row_ < 0   ? model->headerData(col_, Qt::Horizontal, role)
                          : col_ < 0 ? model->headerData(row_, Qt::Vertical, role)
                                     : model->index(row_, col_).data(role);
    return data.toString();
  }

  // Where the view draws it, on the screen.
  QRect rect() const override {
    if (!isValid()) return {};
    if (row_ < 0 || col_ < 0) {
      const QHeaderView* header = row_ < 0 ? view_->horizontalHeader() : view_->verticalHeader();
      const int section = row_ < 0 ? col_ : row_;
      // The position is counted from the viewport's edge with scrolling included, so a section
      // scrolled off gets a rectangle outside the viewport, and state() then reports it invisible.
      const int at = header->sectionViewportPosition(section), size = header->sectionSize(section);
      const QRect local = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, header->viewport()->height())
                                                                  : QRect(0, at, header->viewport()->width(), size);
      return local.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const QRect local = view_->visualRect(view_->model()->index(row_, col_));
    return local.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : col_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    const QWidget* shownIn = row_ < 0   ? view_->horizontalHeader()->viewport()
                             : col_ < 0 ? view_->verticalHeader()->viewport()
                                        : view_->viewport();
    // Column headers, row headers and cells are drawn in three different viewports, so each is
    // compared with its own; a part in view is enough to count as visible.
    const QRect shown(shownIn->mapToGlobal(QPoint(0, 0)), shownIn->size());
    if (!shown.intersects(rect())) state.invisible = true;
    // Header cells get none of these states, so isSelected() is false for them.
    if (row_ >= 0 && col_ >= 0) {
      const QModelIndex index = view_->model()->index(row_, col_);
      state.selectable = state.focusable = true;
      state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
      state.selected = view_->selectionModel()->isSelected(index);
      state.focused = view_->currentIndex() == index;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the pointer turns into void*: with two base classes, the table
    // cell part lies at another address than the start of the object.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  int Row() const { return row_; }
  int Col() const { return col_; }

 private:
  GridAccessible& table_;
  QPointer<QTableView> view_;
  const int row_, col_;
};

// The table: children in rows of the header row first, each row beginning
// with its header; child 0 is the corner.
class GridAccessible : public QAccessibleObject, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(QTableView* view) : QAccessibleObject(view) {}
  // Deletes the cells while the table they refer to still exists. It works from the ids alone and
  // needs no view.
  ~GridAccessible() override { Forget(); }

  QTableView* View() const { return static_cast<QTableView*>(object()); }
  // Without a model both counts are 0, and the corner is the one child left.
  int Rows() const { return View()->model() ? View()->model()->rowCount() : 0; }
  int Cols() const { return View()->model() ? View()->model()->columnCount() : 0; }

  // The child of the view's cell (row, col); -1 for a header.
  QAccessibleInterface* Child(int row, int col) const { return child((row + 1) * (Cols() + 1) + col + 1); }

  QAccessible::Role role() const override { return QAccessible::Table; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Description ? View()->accessibleDescription() : View()->accessibleName();
  }
  QRect rect() const override {
    if (!View()->isVisible()) return {};
    return QRect(View()->mapToGlobal(QPoint(0, 0)), View()->size());
  }
  QAccessibleInterface* parent() const override {
    return View()->parent() ? QAccessible::queryAccessibleInterface(View()->parent()) : nullptr;
  }
  // The header row and the header column add one each: 100 rows of 7 columns give 101 * 8 = 808
  // children.
  int childCount() const override { return (Rows() + 1) * (Cols() + 1); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (index == 0) {
      // The corner is a widget of its own, with its own accessible.
      QWidget* corner = View()->findChild<QAbstractButton*>();
      return corner ? QAccessible::queryAccessibleInterface(corner) : nullptr;
    }
    if (const auto known = children_.find(index); known != children_.end()) {
      return QAccessible::accessibleInterface(known->second);
    }
    // Undoes the numbering in Child(). With 7 columns, index 10 gives row 10 / 8 - 1 = 0 and
    // column 10 % 8 - 1 = 1, while index 3 gives row -1 and column 2, a column header.
    const int row = index / (Cols() + 1) - 1, col = index % (Cols() + 1) - 1;
    auto* cell = new GridCellAccessible(const_cast<GridAccessible&>(*this), View(), row, col);
    // Registering hands the cell to QAccessible, which keeps it until its id is deleted in
    // Forget(). The key depends on the column count, so no entry may outlast a change of columns.
    children_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // The corner's interface comes from its widget, a child of the view, and has no row or column
    // to compute from.
    if (child->object() && child->object()->parent() == View()) return 0;
    // This check must precede the cast: a cell names the table that made it as its parent, and the
    // cast is right for such cells only.
    if (child->parent() != this) return -1;
    const auto* cell = static_cast<const GridCellAccessible*>(child);
    return (cell->Row() + 1) * (Cols() + 1) + cell->Col() + 1;
  }

  // The header cell, or cell, under a point of the screen.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point(x, y);
    // A hidden header must not catch the point, hence the test for visibility.
    const auto under = [&](const QWidget* widget) {
      return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(point));
    };
    const QHeaderView* rows = View()->verticalHeader();
    const QHeaderView* cols = View()->horizontalHeader();
    if (under(rows->viewport())) {
      // logicalIndexAt takes a position in the viewport and allows for scrolling itself; it gives
      // -1 beyond the last section, where there is no child to return.
      const int row = rows->logicalIndexAt(rows->viewport()->mapFromGlobal(point).y());
      return row >= 0 ? Child(row, -1) : nullptr;
    }
    if (under(cols->viewport())) {
      const int col = cols->logicalIndexAt(cols->viewport()->mapFromGlobal(point).x());
      return col >= 0 ? Child(-1, col) : nullptr;
    }
    if (under(View()->viewport())) {
      const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(point));
      return index.isValid() ? Child(index.row(), index.column()) : nullptr;
    }
    // The corner lies outside all three viewports, so it is tried last, by its own rectangle.
    const QAccessibleInterface* corner = child(0);
    return corner && corner->rect().contains(point) ? child(0) : nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int col) const override {
    // The bounds matter because Child() does not check them: with 7 columns, Child(0, 7) is index
    // 16, which is the header of row 1.
    return row >= 0 && row < Rows() && col >= 0 && col < Cols() ? Child(row, col) : nullptr;
  }
  int selectedCellCount() const override { return static_cast<int>(Selection()->selectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : Selection()->selectedIndexes()) cells.append(Child(index.row(), index.column()));
    return cells;
  }
  QString columnDescription(int col) const override {
    return View()->model()->headerData(col, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
  }
  QString rowDescription(int row) const override {
    return View()->model()->headerData(row, Qt::Vertical, Qt::AccessibleDescriptionRole).toString();
  }
  // A column counts here only when all its rows are selected, and gives one index however many
  // rows it has; the same holds for rows below.
  int selectedColumnCount() const override { return static_cast<int>(Selection()->selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(Selection()->selectedRows().size()); }
  int columnCount() const override { return Cols(); }
  int rowCount() const override { return Rows(); }
  QList<int> selectedColumns() const override {
    QList<int> cols;
    for (const QModelIndex& index : Selection()->selectedColumns()) cols.append(index.column());
    return cols;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QModelIndex& index : Selection()->selectedRows()) rows.append(index.row());
    return rows;
  }
  bool isColumnSelected(int col) const override { return Selection()->isColumnSelected(col, {}); }
  bool isRowSelected(int row) const override { return Selection()->isRowSelected(row, {}); }
  // Adds the row to what is already selected, as the flags hold no Clear. The -1 stands for the
  // direction that does not matter.
  bool selectRow(int row) override { return Select(row, -1, QItemSelectionModel::Select | QItemSelectionModel::Rows); }
  bool selectColumn(int col) override {
    return Select(-1, col, QItemSelectionModel::Select | QItemSelectionModel::Columns);
  }
  bool unselectRow(int row) override {
    return Select(row, -1, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  bool unselectColumn(int col) override {
    return Select(-1, col, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
  }
  // Every change of the model renames the children: they are made anew.
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

 private:
  QItemSelectionModel* Selection() const { return View()->selectionModel(); }
  bool Select(int row, int col, QItemSelectionModel::SelectionFlags how) {
    // The -1 becomes 0, so one cell stands for the whole line and the Rows or Columns flag widens
    // it: selectColumn(3) starts from cell (0, 3). Past the end, or in an empty table, the index
    // is invalid and nothing changes.
    const QModelIndex index = View()->model()->index(std::max(row, 0), std::max(col, 0));
    if (!index.isValid()) return false;
    Selection()->select(index, how);
    return true;
  }
  void Forget() {
    // Deleting by id destroys the cell object too. The corner is never entered in children_, so
    // its interface stays.
    for (const auto& [index, id] : children_) QAccessible::deleteAccessibleInterface(id);
    children_.clear();
  }

  // Child index to the id of its registered cell; mutable because child() is const yet fills it on
  // demand.
  mutable std::map<int, QAccessible::Id> children_;
};

// These bodies stand after both classes because they need GridAccessible complete, to convert it
// to its base and to call Child().
QAccessibleInterface* GridCellAccessible::parent() const { return &table_; }
QAccessibleInterface* GridCellAccessible::table() const { return &table_; }
QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
  // For a row header, whose column is -1, this asks for child 0, the corner.
  return {table_.Child(-1, col_)};
}
QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const { return {table_.Child(row_, -1)}; }

}  // namespace

QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
  // Qt offers other classes to this factory as well; null leaves them to the next one.
  if (className != QLatin1String(GridView::staticMetaObject.className())) return nullptr;
  auto* view = qobject_cast<GridView*>(object);
  return view ? new GridAccessible(view) : nullptr;
}

GridAccessibleInstalled::GridAccessibleInstalled() {
  // A static local is initialized once, so further objects of this type install nothing. The comma
  // expression runs the call, which returns nothing, and yields true to initialize the flag.
  static const bool installed = (QAccessible::installFactory(&GridAccessibleFactory), true);
  (void)installed;
}

}  // namespace window
