"""Prints a workbook as JSON, read with openpyxl (an independent reader), for the C++ tests.

Usage: dump_xlsx.py FILE
"""
import json
import sys

import openpyxl


def color(c):
    if c is None or c.type != "rgb" or c.rgb in (None, "00000000"):
        return None
    return c.rgb


def side(s):
    return s.style if s is not None else None


def cell_of(c):
    font = c.font
    al = c.alignment
    fill = c.fill
    value = c.value
    return {
        "value": value,
        "type": type(value).__name__,
        "bold": bool(font.b),
        "size": font.sz,
        "font": font.name,
        "color": color(font.color),
        "horizontal": al.horizontal,
        "vertical": al.vertical,
        "wrap": bool(al.wrap_text),
        "border": [side(c.border.left), side(c.border.right), side(c.border.top), side(c.border.bottom)],
        "fill": fill.fill_type,
        "fill_color": color(fill.fgColor) if fill.fill_type else None,
    }


def part(hf):
    return {"text": hf.text, "font": hf.font, "size": hf.size}


def sheet_of(ws):
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None or c.has_style:
                cells[c.coordinate] = cell_of(c)
    ps = ws.page_setup
    m = ws.page_margins
    return {
        "title": ws.title,
        "right_to_left": bool(ws.sheet_view.rightToLeft),
        "freeze_panes": ws.freeze_panes,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "max_row": ws.max_row,
        "max_column": ws.max_column,
        "cells": cells,
        "row_heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
        "column_widths": {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth},
        "orientation": ps.orientation,
        "paper_size": int(ps.paperSize) if ps.paperSize is not None else None,
        "fit_to_page": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
        # An absent fitToWidth or fitToHeight means 1, the format's default.
        "fit_to_width": int(ps.fitToWidth) if ps.fitToWidth is not None else 1,
        "fit_to_height": int(ps.fitToHeight) if ps.fitToHeight is not None else 1,
        "margins": {"left": m.left, "right": m.right, "top": m.top, "bottom": m.bottom,
                    "header": m.header, "footer": m.footer},
        "horizontal_centered": bool(ws.print_options.horizontalCentered),
        # A list of ranges in this openpyxl, a text in later ones.
        "print_area": ",".join(ws.print_area) if isinstance(ws.print_area, list) else ws.print_area,
        "print_title_rows": ws.print_title_rows,
        "header": {"left": part(ws.oddHeader.left), "center": part(ws.oddHeader.center),
                   "right": part(ws.oddHeader.right)},
        "footer": {"left": part(ws.oddFooter.left), "center": part(ws.oddFooter.center),
                   "right": part(ws.oddFooter.right)},
    }


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    # Every character outside ASCII as an escape: Qt's JSON reader decodes raw UTF-8 with
    # QString::fromUtf8, which would drop a text's leading byte-order mark.
    json.dump({"sheets": [sheet_of(ws) for ws in wb.worksheets]}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
