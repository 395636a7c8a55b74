// The day's work plan on the large project (40 groups of 10 members and 2 areas): reading it
// whole, replacing it whole, and the work plan window's reload of it.
#include "calculations/app_clock.h"
#include "database/work_plan_repository.h"
#include "support/bench_timing.h"
#include "ui/named_widget.h"
#include "ui/work_plan_form.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>

namespace {

// A Sunday: the generator skips Fridays, so a date that falls on one would have no plan to read.
const QString kDate = QStringLiteral("2025-06-01");

// Reduces the plan that was read to the numbers, text and ids that replace_work_plan takes,
// keeping the order of groups, members and areas.
QList<work_plan_repository::GroupRecord> records_of(const FullWorkPlan& plan)
{
    QList<work_plan_repository::GroupRecord> records;
    for (const PlanGroup& group : plan.groups) {
        work_plan_repository::GroupRecord record;
        record.group_number = group.group_number;
        record.supervisor_id = group.supervisor_id;
        record.description = group.work_description;
        for (const PlanMember& member : group.members)
            record.member_ids.append(member.personnel_id);
        for (const PlanArea& area : group.areas)
            record.area_ids.append(area.work_area_id);
        records.append(record);
    }
    return records;
}

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QApplication app(argc, argv);
    BenchProgramFolder folder;

    const auto plan = work_plan_repository::get_full_work_plan(kDate);
    // The report lines below name this shape, so a project of another size stops here with 2,
    // while a missed goal ends with 1. The check also has to come before plan is dereferenced.
    if (!plan || plan->groups.size() != 40 || plan->groups.first().members.size() != 10) {
        std::fprintf(stderr, "the generated project has no plan of 40 groups on %s\n",
                     qPrintable(kDate));
        return 2;
    }
    bool met = true;

    met &= report(QStringLiteral("get_full_work_plan (40 groups x 10 members x 2 areas)"),
                  measure(200, [] { work_plan_repository::get_full_work_plan(kDate); }), 20);

    // Every run writes back the plan just read, so the day still has its 40 groups when the window
    // loads it.
    const auto records = records_of(*plan);
    met &=
        report(QStringLiteral("replace_work_plan (40 groups x 10 members x 2 areas)"),
               measure(200, [&] { work_plan_repository::replace_work_plan(kDate, records); }), 20);

    // Set before the form is made, so that it starts with the plan's date as today whatever the
    // day of the run.
    app_clock::set_fixed_today(QDate::fromString(kDate, Qt::ISODate));
    WorkPlanForm form;
    form.show();
    // Found once, outside what is measured.
    QPushButton* const refresh_button = widget<QPushButton>(form, "refresh_button");
    met &= report(QStringLiteral("work plan window reload (40 groups)"),
                  measure(30,
                          [&] {
                              refresh_button->click();
                              QApplication::processEvents();  // lay out and paint what changed
                          }),
                  50);
    // A reload that showed nothing would also be fast; the row count shows that the window held
    // the whole plan.
    if (widget<QTableWidget>(form, "groups_table")->rowCount() != 40) {
        std::fprintf(stderr, "the window showed %d groups\n",
                     widget<QTableWidget>(form, "groups_table")->rowCount());
        return 2;
    }
    return met ? 0 : 1;
}
