#!/usr/bin/python3
"""The workbook of bench_attendance_reports (the monthly report of 1,000 persons) built with
openpyxl, timed the same way, for comparison.

Usage: /usr/bin/python3 bench/monthly_excel_openpyxl.py ROWS.json OUT.xlsx [RUNS]

ROWS.json holds the monthly rows as bench_attendance_reports writes them (a list of objects
with the report's column names, and "year" and "month_name" beside them). Prints one JSON line
with the median, the 90th percentile and the fastest run in milliseconds, and the processor
time of one run. Needs the Debian
package python3-openpyxl.
"""
import json
import sys
import time

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, Side
from openpyxl.worksheet.properties import PageSetupProperties

HEADERS = ["کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "روزهای حضور", "روزهای غیبت",
           "روزهای ثبت شده", "مجموع تأخیر", "مجموع تعجیل", "مجموع کارکرد", "مجموع اضافهکاری",
           "روزهای مرخصی", "مرخصی ساعتی", "روزهای مأموریت"]
WIDTHS = [15, 25, 22, 14, 14, 16, 15, 15, 16, 18, 14, 14, 16]
# Columns D to M: the report's column and whether it is a minute total (written as a text).
SUMS = [("present_days", False), ("absent_days", False), ("recorded_days", False),
        ("total_delay_minutes", True), ("total_early_leave_minutes", True),
        ("total_work_minutes", True), ("total_overtime_minutes", True),
        ("leave_days", False), ("total_leave_minutes", True), ("mission_days", False)]


def format_minutes(minutes):
    minutes = minutes or 0
    return "%02d:%02d" % (minutes // 60, minutes % 60)


def export_monthly_report(rows, year, month_name, path):
    thin = Side(style="thin")
    border = Border(left=thin, right=thin, top=thin, bottom=thin)
    centre = Alignment(horizontal="center", vertical="center")
    right = Alignment(horizontal="right", vertical="center")
    bold10 = Font(bold=True, size=10)
    period = "%s %d" % (month_name, year)

    wb = Workbook()
    ws = wb.active
    ws.title = "گزارش ماهانه"
    ws.sheet_view.rightToLeft = True
    ws.page_setup.orientation = "landscape"
    ws.page_setup.paperSize = ws.PAPERSIZE_A4
    ws.sheet_properties.pageSetUpPr = PageSetupProperties(fitToPage=True)
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.page_margins.left = ws.page_margins.right = 0.3
    ws.page_margins.top = ws.page_margins.bottom = 0.5
    ws.page_margins.header = ws.page_margins.footer = 0.2
    ws.print_options.horizontalCentered = True

    ws.merge_cells("A1:M1")
    title = ws["A1"]
    title.value = "گزارش ماهانه کارکرد پرسنل - " + period
    title.font = Font(bold=True, size=16)
    title.alignment = centre
    ws.row_dimensions[1].height = 30

    header_alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
    for column, text in enumerate(HEADERS, start=1):
        c = ws.cell(row=3, column=column, value=text)
        c.font = bold10
        c.alignment = header_alignment
        c.border = border
    ws.row_dimensions[3].height = 32

    totals = [0] * len(SUMS)
    row_number = 4
    for row in rows:
        values = [row["personnel_code"], row["first_name"] + " " + row["last_name"],
                  row["position_name"] or None]
        values += [format_minutes(row[k]) if minutes else row[k] or 0 for k, minutes in SUMS]
        for i, (key, _) in enumerate(SUMS):
            totals[i] += row[key] or 0
        for column, value in enumerate(values, start=1):
            c = ws.cell(row=row_number, column=column, value=value)
            c.alignment = right if column <= 3 else centre
            c.border = border
        row_number += 1

    total_values = [None, "جمع کل", None] + [format_minutes(t) if minutes else t
                                               for t, (_, minutes) in zip(totals, SUMS)]
    for column, value in enumerate(total_values, start=1):
        c = ws.cell(row=row_number, column=column, value=value)
        c.font = bold10
        c.alignment = centre
        c.border = border
    ws.row_dimensions[row_number].height = 25

    for column, width in enumerate(WIDTHS):
        ws.column_dimensions["ABCDEFGHIJKLM"[column]].width = width
    ws.print_title_rows = "1:3"
    ws.print_area = "A1:M%d" % row_number
    ws.oddHeader.center.text = "گزارش کارکرد پرسنل - " + period
    ws.oddHeader.center.font = "Arial,Bold"
    ws.oddHeader.center.size = 10
    ws.oddFooter.left.text = "Tolvarin"
    ws.oddFooter.right.text = "صفحه &P از &N"
    ws.freeze_panes = "A4"
    wb.save(path)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    path = sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    rows, year, month_name = data["rows"], data["year"], data["month_name"]

    export_monthly_report(rows, year, month_name, path)  # warm-up
    samples = []
    cpu_start = time.process_time()
    for _ in range(runs):
        start = time.perf_counter()
        export_monthly_report(rows, year, month_name, path)
        samples.append((time.perf_counter() - start) * 1000)
    cpu_ms = (time.process_time() - cpu_start) * 1000 / runs
    samples.sort()
    print(json.dumps({"median_ms": samples[len(samples) // 2],
                      "p90_ms": samples[min(len(samples) - 1, len(samples) * 9 // 10)],
                      "min_ms": samples[0], "cpu_ms": cpu_ms, "runs": runs}))


if __name__ == "__main__":
    main()
