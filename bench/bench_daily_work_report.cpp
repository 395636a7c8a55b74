// The end-of-day report of a full day on the large project (40 groups): saving a new report,
// updating it, and the daily work report window's reload of the day and of days in turn (40
// panels filled from the plan and the saved report).
#include "calculations/app_clock.h"
#include "database/daily_work_report_repository.h"
#include "support/bench_timing.h"
#include "ui/daily_work_report_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <cstdio>

namespace {

const QString kDate = QStringLiteral("2025-06-01");

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    app_clock::set_fixed_today(QDate::fromString(kDate, Qt::ISODate));

    // The window, opened from the main window (whose style sheet reaches it), loads the day at
    // opening; its panels give the records a save writes.
    MainWindow main;
    main.open_daily_work_report();
    auto* opened = qobject_cast<DailyWorkReportForm*>(main.daily_work_report_window.data());
    if (!opened)
        return 2;
    DailyWorkReportForm& form = *opened;
    // The group panels in their order, each a frame whose parts are found by object name.
    const auto frames = [&form] {
        return widget<QWidget>(form, "groups_container")
            ->findChildren<QFrame*>(QStringLiteral("group_frame"), Qt::FindDirectChildrenOnly);
    };
    const QList<qint64> group_ids = form.group_ids();
    if (group_ids.size() != 40 || frames().size() != 40) {
        std::fprintf(stderr, "the generated project has no plan of 40 groups on %s\n",
                     qPrintable(kDate));
        return 2;
    }
    QList<daily_work_report_repository::GroupRecord> records;
    const QList<QFrame*> panels = frames();
    for (int i = 0; i < panels.size(); ++i) {
        const QFrame& panel = *panels[i];
        records.append(
            {group_ids[i], widget<QLabel>(panel, "supervisor")->text(),
             widget<QLabel>(panel, "members")->text(), widget<QLabel>(panel, "areas")->text(),
             widget<QLabel>(panel, "work")->text(),
             widget<QComboBox>(panel, "status")->currentText(),
             widget<QSpinBox>(panel, "progress")->value(),
             QStringLiteral("کمبود مصالح در بخش شمالی"), QStringLiteral("ادامه کار فردا صبح")});
    }
    bool met = true;

    // A new report on each run, on days after the generated ones.
    QDate day(2030, 1, 1);
    met &= report(QStringLiteral("save_full_daily_report (40 groups)"),
                  measure(200,
                          [&] {
                              daily_work_report_repository::save_full_daily_report(
                                  1, day.toString(Qt::ISODate), QStringLiteral("شرح کلی روز"),
                                  records);
                              day = day.addDays(1);
                          }),
                  20);

    const auto stored = daily_work_report_repository::get_daily_report(kDate);
    const qint64 report_id = stored->id;
    met &= report(QStringLiteral("update_full_daily_report (40 groups)"),
                  measure(200,
                          [&] {
                              daily_work_report_repository::update_full_daily_report(
                                  report_id, QStringLiteral("شرح کلی روز"), records);
                          }),
                  20);

    // Found once, outside what is measured.
    QPushButton* const refresh_button = widget<QPushButton>(form, "refresh_button");
    met &= report(QStringLiteral("daily work report window reload (40 panels)"),
                  measure(30,
                          [&] {
                              refresh_button->click();
                              QApplication::processEvents();
                          }),
                  50);
    if (frames().size() != 40 ||
        widget<QTextEdit>(*frames().first(), "problems")->toPlainText().isEmpty()) {
        std::fprintf(stderr, "the window did not show the saved report on 40 panels\n");
        return 2;
    }

    // Days in turn, as a date picked in the field loads it: every load shows other groups,
    // people and texts than the one before.
    JalaliDateEdit* const date_field = widget<JalaliDateEdit>(form, "report_date");
    const JalaliDate days[] = {
        JalaliDate::from_gregorian(QDate::fromString(kDate, Qt::ISODate).addDays(1)),
        JalaliDate::from_gregorian(QDate::fromString(kDate, Qt::ISODate))};
    int turn = 0;
    met &= report(QStringLiteral("daily work report window, days in turn (40 panels)"),
                  measure(30,
                          [&] {
                              date_field->show_date(days[turn++ % 2]);
                              form.date_picked();
                              QApplication::processEvents();
                          }),
                  50);
    if (frames().size() != 40) {
        std::fprintf(stderr, "the window did not show 40 panels\n");
        return 2;
    }
    return met ? 0 : 1;
}
