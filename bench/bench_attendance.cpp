// The daily attendance sheet on the large project (900 active persons, 3 years of records):
// the day's query, writing a whole day through the store, and the window's load and save.
#include "calculations/app_clock.h"
#include "database/attendance_repository.h"
#include "support/bench_timing.h"
#include "support/silent_dialogs.h"
#include "ui/attendance_form.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

namespace {}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    SilentDialogs silent;
    dialogs::set_handler(&silent);
    bool met = true;

    const QString day = QStringLiteral("2025-06-01");  // a Sunday with a full sheet
    met &= report(QStringLiteral("get_attendance_by_date (900 active)"),
                  measure(50, [&] { attendance_repository::get_attendance_by_date(day); }), 10);

    QList<attendance_repository::DayRecord> records;
    for (const AttendanceRecord& line : attendance_repository::get_attendance_by_date(day)) {
        attendance_repository::DayRecord record;
        // Every active person of the project has a record that day; one without would be
        // saved under id 0, as before.
        record.attendance_id = line.attendance ? line.attendance->attendance_id : 0;
        record.personnel_id = line.person.personnel_id;
        record.status = QStringLiteral("present");
        record.check_in = QStringLiteral("08:00");
        record.check_out = QStringLiteral("16:30");
        record.check_in_method = record.check_out_method = QStringLiteral("manual");
        record.work_minutes = 510;
        record.overtime_minutes = 30;
        records.append(record);
    }
    met &=
        report(QStringLiteral("save_attendance_day (900 rows, one transaction)"),
               measure(20, [&] { attendance_repository::save_attendance_day(day, records); }), 50);

    app_clock::set_fixed_today(QDate(2025, 6, 1));
    AttendanceForm form;
    form.show();
    // Each action is measured until the window has laid out and painted what changed.
    met &= report(QStringLiteral("attendance window: load the day"),
                  measure(20,
                          [&] {
                              form.load_attendance();
                              QApplication::processEvents();
                          }),
                  50);
    met &= report(QStringLiteral("attendance window: save the day"),
                  measure(10,
                          [&] {
                              form.save_daily_attendance();
                              QApplication::processEvents();
                          }),
                  50);
    dialogs::set_handler(nullptr);
    return met ? 0 : 1;
}
