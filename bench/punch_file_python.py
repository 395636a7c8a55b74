"""Reads a tab-separated punch file of a time clock with Python's csv module and groups it per
person and date into the first and last punch, repeats within two minutes ignored: the Python
counterpart of reading a punch file in bench_punch_import. Prints the median of ten runs.

    python3 punch_file_python.py attlog.dat
"""
import csv
import statistics
import sys
import time
from datetime import datetime


def read_and_group(path):
    punches = {}
    with open(path, newline="", encoding="utf-8-sig") as f:
        for fields in csv.reader(f, delimiter="\t"):
            if not fields:
                continue
            person = fields[0].strip()
            moment = datetime.strptime(fields[1].strip(), "%Y-%m-%d %H:%M:%S")
            punches.setdefault((person, moment.date()), []).append(moment)
    days = {}
    for key, moments in punches.items():
        moments.sort()
        kept = [moments[0]]
        for m in moments[1:]:
            if (m - kept[-1]).total_seconds() >= 120:
                kept.append(m)
        days[key] = (kept[0].strftime("%H:%M"), kept[-1].strftime("%H:%M"), len(moments) - len(kept))
    return days


def main():
    path = sys.argv[1]
    times = []
    days = None
    for _ in range(11):
        start = time.perf_counter()
        days = read_and_group(path)
        times.append((time.perf_counter() - start) * 1000)
    times = times[1:]
    print(f"python csv read and group ({len(days)} person-days)  median {statistics.median(times):9.3f} ms")


if __name__ == "__main__":
    main()
