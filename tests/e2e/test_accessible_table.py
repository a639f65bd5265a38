"""What the table answers a screen reader on the accessibility bus, on the
worked example and one draw more: a cell at each edge and none beyond, the
table as each cell's parent, the headers' roles and names, the current cell
at open, and rows and columns selected through the bus, with the cells then
selected."""
import sys

import pyatspi

import e2e

exe = sys.argv[1]
history = ("2008131 27 05 19 31 12 22 09\r\n2008132 05 12 19 22 27 31 12\r\n"
           "2008133 01 02 03 04 05 06 01\r\n")
program = e2e.Program(exe, history).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    e2e.check((t.nRows, t.nColumns) == (3, 18), "3 draws of 18 columns: %r" % ((t.nRows, t.nColumns),))

    # The corners of the cells, and the first step beyond each edge.
    corners = {(r, c): t.getAccessibleAt(r, c).name for r, c in ((0, 0), (0, 17), (2, 0), (2, 17))}
    e2e.check(corners == {(0, 0): "27", (0, 17): "01", (2, 0): "01", (2, 17): "10"},
              "the cells at the table's edges hold the draws' texts: %r" % corners)
    beyond = [(r, c) for r, c in ((-1, 0), (0, -1), (3, 0), (0, 18), (3, 18), (-1, -1))
              if t.getAccessibleAt(r, c) is not None]
    e2e.check(beyond == [], "no cell beyond the edges: %r" % beyond)

    def placed(row, col):
        """The cell's parent, and the row and column its place there stands for."""
        cell = t.getAccessibleAt(row, col)
        index = cell.getIndexInParent()
        return cell.parent == table, t.getRowAtIndex(index), t.getColumnAtIndex(index)
    for row, col in ((0, 0), (1, 2), (2, 17)):
        e2e.check(placed(row, col) == (True, row, col),
                  "cell (%d, %d) is the table's child at its own row and column: %r" % (row, col, placed(row, col)))

    # And the table is its parent's child, in the window.
    parent = table.parent
    e2e.check(parent is not None and parent.getChildAtIndex(table.getIndexInParent()) == table
              and parent.getRole() != pyatspi.ROLE_TABLE_CELL,
              "the table is a child of its parent, %r" % (parent.getRole() if parent else None))

    headers = [(t.getColumnHeader(c).getRole(), t.getColumnHeader(c).name) for c in (0, 12, 13)]
    e2e.check(headers == [(pyatspi.ROLE_TABLE_COLUMN_HEADER, "红1"), (pyatspi.ROLE_TABLE_COLUMN_HEADER, "蓝"),
                          (pyatspi.ROLE_TABLE_COLUMN_HEADER, "")],
              "the column headers are column headers, named as shown: %r" % headers)
    row_header = (t.getRowHeader(2).getRole(), t.getRowHeader(2).name)
    e2e.check(row_header == (pyatspi.ROLE_TABLE_ROW_HEADER, "2008133"), "the issues are row headers: %r" % (row_header,))

    def with_state(state):
        return [(r, c) for r in range(t.nRows) for c in range(t.nColumns)
                if t.getAccessibleAt(r, c).getState().contains(state)]
    e2e.check(with_state(pyatspi.STATE_FOCUSED) == [(2, 0)],
              "at open the current cell is the latest draw's first: %r" % with_state(pyatspi.STATE_FOCUSED))
    e2e.check(with_state(pyatspi.STATE_SELECTED) == [] and t.nSelectedRows == 0 and t.nSelectedColumns == 0,
              "nothing is selected at open")

    e2e.check(t.addRowSelection(1), "a row can be selected")
    e2e.wait_for("row 1 selected", lambda: t.isRowSelected(1), timeout=5)
    selected = with_state(pyatspi.STATE_SELECTED)
    e2e.check(selected == [(1, c) for c in range(18)] and (t.nSelectedRows, list(t.getSelectedRows())) == (1, [1])
              and t.nSelectedColumns == 0 and not t.isColumnSelected(0),
              "selecting row 1 selects its 18 cells and only them: %r" % selected)
    e2e.check(t.addColumnSelection(13), "a column can be selected")
    e2e.wait_for("column 13 selected", lambda: t.isColumnSelected(13), timeout=5)
    selected = with_state(pyatspi.STATE_SELECTED)
    e2e.check(len(selected) == 18 + 2 and (0, 13) in selected and (2, 13) in selected
              and list(t.getSelectedColumns()) == [13],
              "selecting column 13 as well adds its two other cells: %r" % selected)
    e2e.check(t.removeRowSelection(1), "a row can be unselected")
    e2e.wait_for("row 1 unselected", lambda: not t.isRowSelected(1), timeout=5)
    selected = with_state(pyatspi.STATE_SELECTED)
    e2e.check(selected == [(0, 13), (2, 13)], "unselecting row 1 leaves the rest of column 13: %r" % selected)
finally:
    program.close()
print("1 passed, 0 failed")
