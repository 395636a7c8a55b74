#!/usr/bin/python3
"""The workbook of bench_daily_project_report (the daily project report of one day of the large
project) written with openpyxl, timed the same way, for comparison.

Reads the day's groups from the database with the queries of the report's store, then writes
the same sheet: title, header, one row per member, styles, widths, heights and page set-up.
Needs python3-openpyxl. Run with the system Python:
    /usr/bin/python3 bench/daily_project_excel_openpyxl.py DATABASE DATE [RUNS]
bench_daily_project_report runs it itself beside its own measurement.
"""
import os
import sqlite3
import statistics
import sys
import tempfile
import time

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, Side
from openpyxl.worksheet.properties import PageSetupProperties

PLAN = " FROM work_plans w JOIN work_groups g ON g.work_plan_id = w.id"


def read_report(database, date):
    """The report groups of the date, as the program's store reads them."""
    connection = sqlite3.connect(database)
    groups = connection.execute(
        "SELECT g.id, g.group_number, COALESCE(g.work_description, ''), s.id, s.first_name,"
        " s.last_name" + PLAN + " LEFT JOIN personnel s ON s.id = g.supervisor_id"
        " WHERE w.plan_date = ? ORDER BY g.group_number, g.id", (date,)).fetchall()
    report = {row[0]: {"supervisor_first_name": row[4], "supervisor_last_name": row[5],
                       "work_description": row[2], "members": [], "areas": []} for row in groups}
    for row in connection.execute(
            "SELECT m.work_group_id, p.first_name, p.last_name, j.position_name" + PLAN +
            " JOIN work_group_members m ON m.work_group_id = g.id"
            " JOIN personnel p ON p.id = m.personnel_id"
            " LEFT JOIN personnel s ON s.id = g.supervisor_id"
            " LEFT JOIN job_positions j ON j.id = p.job_position_id"
            " WHERE w.plan_date = ? AND p.id IS NOT s.id"
            " ORDER BY m.work_group_id, p.last_name, p.first_name, m.id", (date,)):
        report[row[0]]["members"].append(
            {"first_name": row[1], "last_name": row[2], "position_name": row[3]})
    for row in connection.execute(
            "SELECT l.work_group_id, a.area_name" + PLAN +
            " JOIN work_group_areas l ON l.work_group_id = g.id"
            " JOIN work_areas a ON a.id = l.work_area_id"
            " WHERE w.plan_date = ? ORDER BY l.work_group_id, a.area_name, l.id", (date,)):
        report[row[0]]["areas"].append(row[1])
    connection.close()
    return [report[row[0]] for row in groups]


def full_name(first, last):
    return ("%s %s" % (first or "", last or "")).strip()


def export_daily_project_report(report, report_date, file_path):
    wb = Workbook()
    ws = wb.active
    ws.title = "گزارش روزانه"
    ws.sheet_view.rightToLeft = True

    centred = Alignment(horizontal="center", vertical="center")
    thin = Side(style="thin")
    border = Border(left=thin, right=thin, top=thin, bottom=thin)
    cell_alignment = Alignment(horizontal="right", vertical="center", wrap_text=True)
    column_a_alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
    bold_11 = Font(bold=True, size=11)

    ws.merge_cells("A1:D1")
    ws["A1"] = "گزارش روزانه پروژه - " + report_date
    ws["A1"].font = Font(bold=True, size=16)
    ws["A1"].alignment = centred
    ws.row_dimensions[1].height = 30

    for column, text in zip("ABCD", ("سرپرست", "اعضا", "ناحیه", "شرح کار")):
        cell = ws[column + "3"]
        cell.value = text
        cell.font = bold_11
        cell.alignment = centred
    ws.row_dimensions[3].height = 28

    row = 4
    for group in report:
        members = []
        for member in group["members"]:
            text = full_name(member["first_name"], member["last_name"])
            if member["position_name"]:
                text += " | " + member["position_name"]
            members.append(text)
        if not members:
            members = ["عضوی ثبت نشده است."]
        supervisor = full_name(group["supervisor_first_name"], group["supervisor_last_name"])
        areas = "، ".join(group["areas"])
        for i, member in enumerate(members):
            first = i == 0
            values = (supervisor if first else "", member, areas if first else "",
                      group["work_description"] if first else "")
            for column, value in enumerate(values, start=1):
                cell = ws.cell(row=row, column=column, value=value if value else None)
                cell.border = border
                cell.alignment = column_a_alignment if column == 1 else cell_alignment
                if column == 1 and first:
                    cell.font = bold_11
            ws.row_dimensions[row].height = 32
            row += 1
    last_row = row - 1
    if last_row < 4:
        ws.merge_cells("A4:D4")
        ws["A4"] = "گزارشی برای این تاریخ ثبت نشده است."
        ws["A4"].alignment = centred
        ws["A4"].border = border
        last_row = 4

    for column, width in zip("ABCD", (25, 38, 25, 55)):
        ws.column_dimensions[column].width = width

    ws.page_setup.orientation = "landscape"
    ws.page_setup.paperSize = 9
    ws.sheet_properties.pageSetUpPr = PageSetupProperties(fitToPage=True)
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.page_margins.left = 0.3
    ws.page_margins.right = 0.3
    ws.page_margins.top = 0.5
    ws.page_margins.bottom = 0.5
    ws.page_margins.header = 0.2
    ws.page_margins.footer = 0.2
    ws.print_options.horizontalCentered = True
    ws.print_area = "A1:D%d" % last_row
    ws.print_title_rows = "1:3"
    ws.oddHeader.center.text = "گزارش روزانه پروژه"
    ws.oddHeader.center.font = "Arial,Bold"
    ws.oddHeader.center.size = 10
    ws.oddFooter.left.text = "Tolvarin"
    ws.oddFooter.right.text = "صفحه &P از &N"
    ws.freeze_panes = "A4"
    wb.save(file_path)


def main():
    database, date = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    report = read_report(database, date)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "daily_project.xlsx")
        export_daily_project_report(report, date, path)  # warm-up
        samples = []
        processor_start = time.process_time()
        for _ in range(runs):
            start = time.perf_counter()
            export_daily_project_report(report, date, path)
            samples.append((time.perf_counter() - start) * 1000)
        processor_ms = (time.process_time() - processor_start) * 1000 / runs
    samples.sort()
    print("%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)" % (
        "daily project workbook (openpyxl), %d rows" % sum(max(1, len(g["members"])) for g in report),
        statistics.median(samples), samples[min(len(samples) - 1, len(samples) * 9 // 10)],
        samples[0], len(samples)))
    print("%-48s %.3f ms" % ("  processor time per call", processor_ms))


if __name__ == "__main__":
    main()
