"""The deterministic day of bench_daily_work_report_exports.cpp (40 groups of 10 members), shared
by the two Python comparisons, and their timing."""
import statistics
import time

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
STATUSES = ["انجام شد", "در حال انجام", "انجام نشد", "متوقف شد"]

TITLE = "گزارش کار روزانه پروژه"
DATE = "2026-09-04"
DESCRIPTION = "پیشرفت کارها مطابق برنامه بود؛ بتن ریزی بلوک 3 انجام شد."


def person(first, last, position, with_position):
    text = "%s %s" % (FIRST_NAMES[first % len(FIRST_NAMES)], LAST_NAMES[last % len(LAST_NAMES)])
    if with_position:
        text += " (%s)" % POSITIONS[position % len(POSITIONS)]
    return text


def full_day():
    groups = []
    for g in range(40):
        members = [person(g * 10 + m, g * 10 + m * 7, g + m, (g * 10 + m) % 7 != 0) for m in range(10)]
        groups.append({
            "group_number": g + 1,
            "supervisor": person(g, g * 5, 12, True),
            "members": "، ".join(members),
            "areas": "بلوک %d، بلوک %d" % (1 + (g * 2) % 60, 2 + (g * 2) % 60),
            "work": "اجرای عملیات بتن ریزی و قالب بندی",
            "status": STATUSES[g % len(STATUSES)],
            "progress": (g * 7) % 101,
            "problems": "کمبود مصالح در بخش شمالی" if g % 3 == 0 else "",
            "description": "ادامه کار فردا صبح",
        })
    return groups


def time_runs(name, body, runs=15):
    """One warm-up run, then the median, p90 and fastest of the runs, printed as the C++
    benchmarks print them."""
    body()
    samples = []
    for _ in range(runs):
        start = time.perf_counter()
        body()
        samples.append((time.perf_counter() - start) * 1000)
    samples.sort()
    print("%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)" % (
        name, statistics.median(samples), samples[min(len(samples) - 1, len(samples) * 9 // 10)],
        samples[0], len(samples)))
