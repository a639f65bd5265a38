"""The copy of the whole table, pasted into LibreOffice Calc, keeps every text and colour.

test_calc_paste.py COPY_OF_TABLE HISTORY

A paste of HTML into Calc runs its "HTML (StarCalc)" import with its default
options; so does opening an HTML file with that filter. The copy of HISTORY's
whole table (copy-of-table) is imported so, headless, and saved as a flat
OpenDocument spreadsheet, whose cells are compared one by one with the copy's
tab-separated text: each cell's text exactly, as a text cell, and its colour
as the table shows it (the reds as drawn red, the reds ascending magenta, the
blue blue, an exclusion red where the next draw's blue is its number, and
everything else in the automatic colour, as the view's own), and its underline:
every red mark underlined, as the view underlines it, and no other cell. Exits 77, skipped, where soffice is
not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "number": "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}
RED, MAGENTA, BLUE = "#ff0000", "#ff00ff", "#0000ff"
BLUE_COL, FIRST_EXCLUSION_COL, COLS = 13, 14, 19


def attr(element, name):
    prefix, local = name.split(":")
    return element.get("{%s}%s" % (NS[prefix], local))


def cell_text(cell):
    """A cell's text as Calc holds it: its paragraphs, spaces and tabs spelled out."""
    def spelled(element):
        parts = [element.text or ""]
        for child in element:
            tag = child.tag.split("}")[1]
            if tag == "s":
                parts.append(" " * int(attr(child, "text:c") or 1))
            elif tag == "tab":
                parts.append("\t")
            elif tag == "line-break":
                parts.append("\n")
            else:
                parts.append(spelled(child))
            parts.append(child.tail or "")
        return "".join(parts)
    return "\n".join(spelled(p) for p in cell.findall("text:p", NS))


def sheet_of(fods):
    """The first sheet's cells, row by row: (text, value type, colour, text format, underlined)."""
    root = ET.parse(fods).getroot()
    text_formats = {attr(s, "style:name") for s in root.iter("{%s}text-style" % NS["number"])}
    styles, span_colours = {}, {}
    for s in root.iter("{%s}style" % NS["style"]):
        props = s.find("style:text-properties", NS)
        colour = None
        if props is not None and attr(props, "style:use-window-font-color") != "true":
            colour = attr(props, "fo:color")
        underlined = props is not None and attr(props, "style:text-underline-style") not in (None, "none")
        if attr(s, "style:family") == "table-cell":
            styles[attr(s, "style:name")] = (colour, attr(s, "style:data-style-name") in text_formats, underlined)
        elif attr(s, "style:family") == "text":
            span_colours[attr(s, "style:name")] = colour
    sheet = root.find(".//table:table", NS)
    column_styles = []
    for column in sheet.iter("{%s}table-column" % NS["table"]):
        column_styles += [attr(column, "table:default-cell-style-name")] * int(
            attr(column, "table:number-columns-repeated") or 1)
    rows = []
    for row in sheet.iter("{%s}table-row" % NS["table"]):
        cells = []
        for cell in row:
            if cell.tag.split("}")[1] not in ("table-cell", "covered-table-cell"):
                continue
            # A colour given to part of a cell's text makes it a text of
            # mixed colours, which a paste of one colour a cell never gives.
            spans = {span_colours.get(attr(span, "text:style-name"))
                     for span in cell.iter("{%s}span" % NS["text"])} - {None}
            for _ in range(int(attr(cell, "table:number-columns-repeated") or 1)):
                # Cells alike but for their column's style are written once,
                # repeated, each in the style of its own column.
                style = attr(cell, "table:style-name")
                if style is None and len(cells) < len(column_styles):
                    style = column_styles[len(cells)]
                colour, text_format, underlined = styles.get(style, (None, False, False))
                if spans:
                    colour = "mixed %s" % sorted(spans)
                cells.append((cell_text(cell), attr(cell, "office:value-type"), colour, text_format, underlined))
        while cells and cells[-1][0] == "":
            cells.pop()
        rows += [cells] * int(attr(row, "table:number-rows-repeated") or 1)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def shown_colour(lines, row, col):
    """The colour the table shows a copied cell in; None for the view's own, the automatic colour."""
    if row == 0 or col == 0:
        return None
    if col < 7:
        return RED
    if col < BLUE_COL:
        return MAGENTA
    if col == BLUE_COL:
        return BLUE
    failed = row + 1 < len(lines) and lines[row][col] == lines[row + 1][BLUE_COL]
    return RED if failed else None


def main():
    copy_of_table, history = sys.argv[1], sys.argv[2]
    soffice = shutil.which("soffice")
    if soffice is None:
        print("soffice is not installed (Debian: libreoffice-calc): skipped")
        return 77
    with tempfile.TemporaryDirectory(prefix="calc-paste-") as tmp:
        folder = os.path.join(tmp, "program")
        os.mkdir(folder)
        shutil.copyfile(history, os.path.join(folder, "HisData.txt"))
        copied = {}
        for flavour in ("text", "html"):
            copied[flavour] = subprocess.run([copy_of_table, folder, flavour], check=True,
                                             stdout=subprocess.PIPE).stdout.decode("utf-8")
        html = os.path.join(tmp, "copy.html")
        with open(html, "w", encoding="utf-8") as f:
            f.write(copied["html"])
        # A profile and a home of the test's own, so that nothing of the
        # user's is read or written.
        env = dict(os.environ, HOME=tmp)
        subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(tmp, "profile"),
                        "--headless", "--norestore", "--infilter=HTML (StarCalc)",
                        "--convert-to", "fods", "--outdir", tmp, html],
                       check=True, env=env, stdout=subprocess.DEVNULL, timeout=25)
        rows = sheet_of(os.path.join(tmp, "copy.fods"))

    lines = [line.split("\t") for line in copied["text"].split("\n")]
    faults = []
    if len(rows) != len(lines):
        faults.append("%d rows pasted, %d copied" % (len(rows), len(lines)))
    counts = {}
    for r, line in enumerate(lines):
        if len(line) != COLS:
            faults.append("line %d holds %d cells, not %d" % (r + 1, len(line), COLS))
        for c, want in enumerate(line):
            text, value_type, colour, text_format, underlined = rows[r][c] if r < len(rows) and c < len(rows[r]) else (
                "", None, None, False, False)
            where = "row %d, column %d (%r)" % (r + 1, c + 1, want)
            if text != want or value_type != "string":
                faults.append("%s: pasted as %s %r" % (where, value_type, text))
            if r > 0 and not text_format:
                faults.append("%s: not a text cell" % where)
            shown = shown_colour(lines, r, c)
            if colour != shown:
                faults.append("%s: in %s, shown in %s" % (where, colour or "the automatic colour",
                                                         shown or "the automatic colour"))
            kind = "red mark" if shown == RED and c >= FIRST_EXCLUSION_COL else shown
            # A failed exclusion keeps its second cue, the underline; nothing else is underlined.
            if underlined != (kind == "red mark"):
                faults.append("%s: %s" % (where, "underlined" if underlined else "a red mark without its underline"))
            elif underlined:
                counts["underlined"] = counts.get("underlined", 0) + 1
            if kind and colour == shown:
                counts[kind] = counts.get(kind, 0) + 1
            if want.startswith("0") and text == want:
                counts["leading zero"] = counts.get("leading zero", 0) + 1

    print("Calc kept: %d red, %d magenta, %d blue, %d red marks (%d underlined), %d leading zeros in %d rows" % (
        counts.get(RED, 0), counts.get(MAGENTA, 0), counts.get(BLUE, 0), counts.get("red mark", 0),
        counts.get("underlined", 0), counts.get("leading zero", 0), len(rows)))
    for fault in faults[:20]:
        print("FAIL:", fault)
    if len(faults) > 20:
        print("... and %d more" % (len(faults) - 20))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
