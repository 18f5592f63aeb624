#!/usr/bin/python3
# Prints, as JSON, what openpyxl reads from a workbook's first sheet: every cell with a
# value or a style (value, font, alignment, borders, number format), the merged
# ranges, the column widths, the page margins and the last row used.
import json, sys
import openpyxl

ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.has_style:
            continue
        cells[c.coordinate] = {
            "value": c.value,
            "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b),
            "align": c.alignment.horizontal or "", "valign": c.alignment.vertical or "",
            "wrap": bool(c.alignment.wrap_text),
            "format": c.number_format,
            "border": [c.border.left.style or "", c.border.right.style or "",
                       c.border.top.style or "", c.border.bottom.style or ""],
        }
print(json.dumps({
    "cells": cells,
    "merged": sorted(str(r) for r in ws.merged_cells.ranges),
    "widths": {k: v.width for k, v in ws.column_dimensions.items()},
    "margins": [ws.page_margins.left, ws.page_margins.right, ws.page_margins.top, ws.page_margins.bottom],
    "max_row": ws.max_row,
}, ensure_ascii=False))
