"""What the headers tell a screen reader on the real draws: each column's
name, the exclusion columns' slots and formulas before their records."""
import re
import sys

import e2e

exe = sys.argv[1]
program = e2e.Program(exe, e2e.real_draws()).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    told = [t.getColumnHeader(c).description for c in range(t.nColumns)]
    names = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    e2e.check(names == ["红1", "红2", "红3", "红4", "红5", "红6"] * 2 + ["蓝", "", "", "", "", ""],
              "the headers' texts stay as they are: %r" % names)
    e2e.check(told[0].startswith("红1：") and told[6].startswith("升序红1：") and told[12].startswith("蓝："),
              "the reds as drawn, the ascending reds and the blue are named: %r" % told[:13])
    # The grid's column 14 is the table's 14th scrolling column.
    e2e.check(re.match(r"第 5 号排除 = .+\n失败 \d+/242\n", told[13]) is not None,
              "the header of column 14 names slot 5, its formula and then its record: %r" % told[13])
    slots = [re.match(r"第 (\d) 号排除 = ", d).group(1) for d in told[13:]]
    e2e.check(slots == ["5", "4", "3", "2", "1"], "the exclusion headers name slots 5 to 1: %r" % slots)
finally:
    program.close()
print("1 passed, 0 failed")
