#!/usr/bin/python3
"""The workbook of bench_daily_work_report_exports (40 groups) written with openpyxl, timed the
same way, for comparison. Needs the Debian package python3-openpyxl (the tests use it too).
Run with the system Python: /usr/bin/python3 bench/daily_work_report_excel_openpyxl.py
"""
import os
import tempfile

from openpyxl import Workbook
from openpyxl.styles import Alignment, Font

from daily_work_report_day import DATE, DESCRIPTION, TITLE, full_day, time_runs

HEADERS = ["گروه", "سرپرست", "اعضا", "ناحیههای فعالیت", "شرح کار", "وضعیت اجرا", "درصد پیشرفت",
           "مشکلات / توضیحات"]
WIDTHS = [10, 25, 35, 30, 40, 18, 18, 45]


def export_daily_work_report_excel(file_path, title, report_date, general_description, groups):
    wb = Workbook()
    ws = wb.active
    ws.title = "گزارش کار روزانه"
    ws.sheet_view.rightToLeft = True

    ws.merge_cells("A1:H1")
    ws["A1"] = title
    ws["A1"].font = Font(bold=True, size=16)
    ws["A1"].alignment = Alignment(horizontal="center")

    ws["A3"] = "تاریخ گزارش"
    ws["B3"] = report_date
    ws["A4"] = "شرح کلی"
    ws["B4"] = general_description or None
    ws["B4"].alignment = Alignment(wrap_text=True, vertical="top")

    for column, header in enumerate(HEADERS, start=1):
        cell = ws.cell(row=6, column=column, value=header)
        cell.font = Font(bold=True)
        cell.alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)

    for row, group in enumerate(groups, start=7):
        values = [group["group_number"], group["supervisor"], group["members"], group["areas"],
                  group["work"], group["status"], group["progress"],
                  "مشکلات: " + group["problems"] + "\n" + "توضیحات: " + group["description"]]
        for column, value in enumerate(values, start=1):
            cell = ws.cell(row=row, column=column, value=value if value != "" else None)
            cell.alignment = Alignment(horizontal="center", vertical="top", wrap_text=True)

    for column, width in enumerate(WIDTHS):
        ws.column_dimensions["ABCDEFGH"[column]].width = width
    ws.freeze_panes = "A7"
    wb.save(file_path)


def main():
    groups = full_day()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "daily_work_report.xlsx")
        time_runs("daily work report Excel (openpyxl)",
                  lambda: export_daily_work_report_excel(path, TITLE, DATE, DESCRIPTION, groups))


if __name__ == "__main__":
    main()
