#!/usr/bin/python3
"""The PDF of bench_daily_work_report_exports (40 groups) built with reportlab, arabic-reshaper
and python-bidi, timed the same way, for comparison. Needs the Debian packages
python3-reportlab, python3-arabic-reshaper and python3-bidi (see
daily_project_pdf_reportlab.py). Run with the system Python:
/usr/bin/python3 bench/daily_work_report_pdf_reportlab.py
"""
import os
import tempfile

from reportlab.lib import colors
from reportlab.lib.enums import TA_CENTER, TA_RIGHT
from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.styles import ParagraphStyle
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle

from daily_work_report_day import DATE, DESCRIPTION, TITLE, full_day, time_runs
from persian_pdf_text import find_font, prepare_text

CANDIDATES = ["tahoma.ttf", "segoeui.ttf", "arial.ttf", "DejaVuSans.ttf"]
HEADERS = ["گروه", "سرپرست", "اعضا", "ناحیههای فعالیت", "شرح کار", "وضعیت اجرا", "درصد پیشرفت"]


def font_path():
    path = find_font(CANDIDATES)
    if path is None:
        raise FileNotFoundError("فونت مناسب پیدا نشد.")
    return path


def export_daily_work_report_pdf(file_path, title, report_date, general_description, groups):
    pdfmetrics.registerFont(TTFont("PersianFont", font_path()))
    doc = SimpleDocTemplate(file_path, pagesize=landscape(A4), rightMargin=25, leftMargin=25,
                            topMargin=25, bottomMargin=25)
    title_style = ParagraphStyle("Title", fontName="PersianFont", fontSize=18, leading=22,
                                 alignment=TA_CENTER, spaceAfter=6)
    body = ParagraphStyle("Body", fontName="PersianFont", fontSize=9, leading=14, alignment=TA_RIGHT)

    def cell(text):
        return Paragraph(prepare_text(text), body)

    grid = [("GRID", (0, 0), (-1, -1), 0.5, colors.grey), ("VALIGN", (0, 0), (-1, -1), "TOP")]
    information = Table([[cell("تاریخ گزارش"), cell(report_date)],
                         [cell("شرح کلی"), cell(general_description)]], colWidths=[100, 650])
    information.setStyle(TableStyle(grid))

    data = [[cell(text) for text in HEADERS]]
    for group in groups:
        data.append([cell(group["group_number"]), cell(group["supervisor"]), cell(group["members"]),
                     cell(group["areas"]), cell(group["work"]), cell(group["status"]),
                     cell("%s %%" % group["progress"])])
    report = Table(data, colWidths=[45, 100, 160, 110, 125, 80, 70], repeatRows=1)
    report.setStyle(TableStyle(grid + [("BACKGROUND", (0, 0), (-1, 0), colors.lightgrey)]))

    doc.build([Paragraph(prepare_text(title), title_style), Spacer(1, 12), information,
               Spacer(1, 15), report])


def main():
    groups = full_day()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "daily_work_report.pdf")
        time_runs("daily work report PDF (reportlab + reshaper + bidi)",
                  lambda: export_daily_work_report_pdf(path, TITLE, DATE, DESCRIPTION, groups))


if __name__ == "__main__":
    main()
