#!/usr/bin/python3
"""The document of bench_daily_project_pdf (40 groups of 10 members) built with reportlab,
arabic-reshaper and python-bidi, timed the same way, for comparison.

Needs the Debian packages python3-reportlab, python3-arabic-reshaper and python3-bidi
(installed by scripts/install-deps --bench, which scripts/bench runs). Run with the
system Python: /usr/bin/python3 bench/daily_project_pdf_reportlab.py
"""
import os
import statistics
import tempfile
import time

from reportlab.lib import colors
from reportlab.lib.enums import TA_CENTER, TA_RIGHT
from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle

from persian_pdf_text import find_font, prepare_text

CANDIDATES = ["tahoma.ttf", "arial.ttf", "DejaVuSans.ttf"]

FIRST_NAMES = ["علی", "محمد", "حسین", "رضا", "مهدی", "حسن", "امیر", "سعید",
               "مجید", "جواد", "احمد", "مصطفی", "حمید", "وحید", "کریم", "ناصر",
               "یوسف", "بهروز", "فرهاد", "کاوه", "سامان", "پیمان", "بابک", "رامین"]
LAST_NAMES = ["محمدی", "حسینی", "احمدی", "رضایی", "کریمی", "موسوی", "جعفری",
              "صادقی", "رحیمی", "نوری", "کاظمی", "قاسمی", "عباسی", "مرادی",
              "سلیمانی", "یزدانی", "فرهادی", "اکبری", "بهرامی", "شریفی",
              "طاهری", "زارعی", "نظری", "حیدری", "توکلی", "امینی"]
POSITIONS = ["بنا", "کارگر ساده", "برقکار", "جوشکار", "آرماتوربند", "قالب بند",
             "لوله کش", "نقاش", "کاشی کار", "گچ کار", "راننده", "اپراتور جرثقیل",
             "سرپرست کارگاه", "نقشه بردار", "تکنسین", "انباردار"]


def full_day():
    """The same deterministic day as bench_daily_project_pdf.cpp makes."""
    report = []
    for g in range(40):
        members = []
        for m in range(10):
            person = g * 10 + m
            members.append({
                "first_name": FIRST_NAMES[person % len(FIRST_NAMES)],
                "last_name": LAST_NAMES[(g * 10 + m * 7) % len(LAST_NAMES)],
                "position_name": None if person % 7 == 0 else POSITIONS[(g + m) % len(POSITIONS)],
            })
        report.append({
            "supervisor_first_name": FIRST_NAMES[g % len(FIRST_NAMES)],
            "supervisor_last_name": LAST_NAMES[(g * 5) % len(LAST_NAMES)],
            "work_description": "اجرای عملیات بتن ریزی و قالب بندی",
            "areas": [{"area_name": "بلوک %d" % (1 + (g * 2 + a) % 60)} for a in range(2)],
            "members": members,
        })
    return report


def export_daily_project_pdf(report, report_date, file_path):
    font_path = find_font(CANDIDATES)
    if font_path is None:
        raise FileNotFoundError("فونت مناسب فارسی پیدا نشد.")
    pdfmetrics.registerFont(TTFont("PersianFont", font_path))
    doc = SimpleDocTemplate(file_path, pagesize=landscape(A4), rightMargin=10 * mm,
                            leftMargin=10 * mm, topMargin=12 * mm, bottomMargin=12 * mm)
    title = ParagraphStyle("Title", fontName="PersianFont", fontSize=16, leading=20,
                           alignment=TA_CENTER, spaceAfter=8)
    cell = ParagraphStyle("Cell", fontName="PersianFont", fontSize=9, leading=12, alignment=TA_RIGHT)
    center = ParagraphStyle("Center", fontName="PersianFont", fontSize=9, leading=12, alignment=TA_CENTER)
    header = ParagraphStyle("Header", fontName="PersianFont", fontSize=10, leading=13, alignment=TA_CENTER)

    story = [Paragraph(prepare_text("گزارش روزانه پروژه - " + report_date), title), Spacer(1, 3 * mm)]
    data = [[Paragraph(prepare_text(text), header) for text in ("شرح کار", "ناحیه", "اعضا", "سرپرست")]]
    for group in report:
        supervisor = ("%s %s" % (group["supervisor_first_name"] or "", group["supervisor_last_name"] or "")).strip()
        areas = "، ".join(area["area_name"] for area in group["areas"])
        description = group["work_description"] or ""
        members = []
        for member in group["members"]:
            text = ("%s %s" % (member["first_name"], member["last_name"])).strip()
            if member["position_name"]:
                text += " | " + member["position_name"]
            members.append(text)
        if not members:
            members = ["عضوی ثبت نشده است."]
        for i, member in enumerate(members):
            first = i == 0
            data.append([Paragraph(prepare_text(description if first else ""), cell),
                         Paragraph(prepare_text(areas if first else ""), cell),
                         Paragraph(prepare_text(member), cell),
                         Paragraph(prepare_text(supervisor if first else ""), center)])
    table = Table(data, colWidths=[110 * mm, 42 * mm, 65 * mm, 42 * mm], repeatRows=1)
    table.setStyle(TableStyle([
        ("GRID", (0, 0), (-1, -1), 0.6, colors.grey),
        ("BACKGROUND", (0, 0), (-1, 0), colors.lightgrey),
        ("ALIGN", (0, 0), (-1, 0), "CENTER"),
        ("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
        ("TOPPADDING", (0, 0), (-1, -1), 5),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 5),
        ("LEFTPADDING", (0, 0), (-1, -1), 5),
        ("RIGHTPADDING", (0, 0), (-1, -1), 5),
    ]))
    story.append(table)
    doc.build(story)


def main():
    report = full_day()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "daily_project.pdf")
        export_daily_project_pdf(report, "2026-09-04", path)  # warm-up
        samples = []
        cpu_start = time.process_time()
        for _ in range(15):
            start = time.perf_counter()
            export_daily_project_pdf(report, "2026-09-04", path)
            samples.append((time.perf_counter() - start) * 1000)
        cpu_ms = (time.process_time() - cpu_start) * 1000 / len(samples)
    samples.sort()
    print("%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)" % (
        "daily project PDF (reportlab + reshaper + bidi)", statistics.median(samples),
        samples[min(len(samples) - 1, len(samples) * 9 // 10)], samples[0], len(samples)))
    # Processor time moves less than the clock when other work shares the machine.
    print("%-48s %.3f ms" % ("  processor time per export", cpu_ms))


if __name__ == "__main__":
    main()
