#!/usr/bin/python3
"""The timesheet workbook and PDF of bench_timesheet made with openpyxl and with reportlab,
arabic-reshaper and python-bidi, from the same texts, timed the same way, for comparison.

bench_timesheet runs it with the JSON file of the texts it exported; it prints one line per
document. Needs python3-openpyxl, and python3-reportlab, python3-arabic-reshaper and
python3-bidi (installed by scripts/install-deps --bench, which scripts/bench runs).
Run with the system Python: /usr/bin/python3 bench/timesheet_python.py TEXTS.json
"""
import json
import statistics
import sys
import time

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill
from reportlab.lib import colors
from reportlab.lib.enums import TA_CENTER
from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.styles import ParagraphStyle
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle

from persian_pdf_text import find_font, prepare_text

CANDIDATES = ["tahoma.ttf", "segoeui.ttf", "arial.ttf", "DejaVuSans.ttf"]
KEYS = ["present", "absent", "leave", "work", "delay", "early", "overtime", "mission", "balance"]
TOTAL_HEADERS = ["حضور", "غیبت", "مرخصی", "کارکرد", "تأخیر", "تعجیل", "اضافهکاری", "مأموریت",
                 "مانده مرخصی سال"]
HEADERS = ["تاریخ", "روز هفته", "وضعیت", "ساعت ورود", "ساعت خروج", "کارکرد", "تأخیر", "تعجیل",
           "اضافهکاری", "مرخصی", "توضیحات"]
WIDTHS = [14, 14, 14, 12, 12, 12, 12, 12, 14, 12, 30]


def summary_value(summary, key):
    if key in summary:
        return summary[key]
    if key == "balance":
        return ""
    return 0 if key in ("present", "absent", "leave", "mission") else "00:00"


def export_workbook(path, data):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "تایمشیت"
    sheet.sheet_view.rightToLeft = True
    sheet.merge_cells("A1:K1")
    sheet["A1"] = data["title"]
    sheet["A1"].font = Font(bold=True, size=16)
    sheet["A1"].alignment = Alignment(horizontal="center")
    sheet["A3"], sheet["B3"] = "نام پرسنل", data["name"]
    sheet["D3"], sheet["E3"] = "کد پرسنلی", data["code"]
    sheet["A4"], sheet["B4"] = "سمت / تخصص", data["position"]
    for column, (key, header) in enumerate(zip(KEYS, TOTAL_HEADERS), start=1):
        cell = sheet.cell(row=6, column=column, value=header)
        cell.font = Font(bold=True)
        cell.alignment = Alignment(horizontal="center")
        cell = sheet.cell(row=7, column=column, value=summary_value(data["summary"], key))
        cell.alignment = Alignment(horizontal="center")
    fill = PatternFill(start_color="D9EAD3", end_color="D9EAD3", fill_type="solid")
    for column, header in enumerate(HEADERS, start=1):
        cell = sheet.cell(row=9, column=column, value=header)
        cell.font = Font(bold=True)
        cell.alignment = Alignment(horizontal="center")
        cell.fill = fill
    for row, texts in enumerate(data["rows"], start=10):
        for column, text in enumerate(texts, start=1):
            cell = sheet.cell(row=row, column=column, value=text)
            cell.alignment = Alignment(horizontal="center", vertical="center")
    for column, width in enumerate(WIDTHS):
        sheet.column_dimensions[chr(ord("A") + column)].width = width
    sheet.freeze_panes = "A10"
    book.save(path)


def export_pdf(path, data):
    font_path = find_font(CANDIDATES)
    font = "Helvetica"
    if font_path is not None:
        pdfmetrics.registerFont(TTFont("PersianFont", font_path))
        font = "PersianFont"
    doc = SimpleDocTemplate(path, pagesize=landscape(A4), rightMargin=20, leftMargin=20,
                            topMargin=20, bottomMargin=20)
    title = ParagraphStyle("Title", fontName=font, fontSize=18, leading=22, alignment=TA_CENTER,
                           spaceAfter=6)
    grid = [("FONTNAME", (0, 0), (-1, -1), font), ("ALIGN", (0, 0), (-1, -1), "CENTER"),
            ("VALIGN", (0, 0), (-1, -1), "MIDDLE"), ("GRID", (0, 0), (-1, -1), 0.5, colors.black)]

    heading = [[data["code"], prepare_text("کد پرسنلی"), prepare_text(data["name"]),
                prepare_text("نام پرسنل")],
               ["", "", prepare_text(data["position"]), prepare_text("سمت / تخصص")]]
    heading_table = Table(heading, colWidths=[100, 90, 180, 90])
    heading_table.setStyle(TableStyle(grid + [("FONTSIZE", (0, 0), (-1, -1), 10)]))

    totals = [[prepare_text(h) for h in reversed(TOTAL_HEADERS)],
              [prepare_text(summary_value(data["summary"], k)) for k in reversed(KEYS)]]
    totals_table = Table(totals)
    totals_table.setStyle(TableStyle(grid + [("FONTSIZE", (0, 0), (-1, -1), 10),
                                             ("BACKGROUND", (0, 0), (-1, 0), colors.lightgrey)]))

    days = [[prepare_text(h) for h in reversed(HEADERS)]]
    for texts in data["rows"]:
        days.append([prepare_text(t) for t in reversed(texts)])
    day_table = Table(days, repeatRows=1)
    day_table.setStyle(TableStyle(grid + [
        ("FONTSIZE", (0, 0), (-1, -1), 7),
        ("BACKGROUND", (0, 0), (-1, 0), colors.lightgrey),
        ("ROWBACKGROUNDS", (0, 1), (-1, -1), [colors.white, colors.whitesmoke])]))

    story = [Paragraph(prepare_text(data["title"]), title), Spacer(1, 10), heading_table,
             Spacer(1, 10), totals_table, Spacer(1, 10), day_table]
    doc.build(story)


def measure(name, runs, body):
    """Wall-clock median, p90 and minimum of the runs after a warm-up, and the mean processor
    time of a run (which leaves out the time spent waiting for a core on a shared machine)."""
    body()  # warm-up
    samples = []
    cpu_start = time.process_time()
    for _ in range(runs):
        start = time.perf_counter()
        body()
        samples.append((time.perf_counter() - start) * 1000)
    cpu = (time.process_time() - cpu_start) * 1000 / runs
    samples.sort()
    print("%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)  cpu %9.3f ms" % (
        name, statistics.median(samples), samples[min(len(samples) - 1, len(samples) * 9 // 10)],
        samples[0], len(samples), cpu), flush=True)


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        data = json.load(file)
    measure("timesheet pdf (reportlab + reshaper + bidi)", 20, lambda: export_pdf(data["pdf"], data))
    measure("timesheet workbook (openpyxl)", 20, lambda: export_workbook(data["xlsx"], data))


if __name__ == "__main__":
    main()
