/*
 * Builds the two report lists from loop counters alone, so each call returns the same data. Both
 * functions derive people and areas from group number g and member number m with the same
 * arithmetic, which makes group n of one report match group n of the other; a change to an index
 * formula in one has to be made in the other too.
 */
#include "support/sample_days.h"

#include "support/sample_names.h"

namespace sample_days {

namespace {

using sample_names::first_names;
using sample_names::last_names;
using sample_names::pick;
using sample_names::positions;
using sample_names::statuses;

QString person(int first, int last, int position, bool with_position)
{
    // The indexes may exceed the lists because pick wraps them: with 24 first names, index 30
    // gives entry 6.
    QString text = pick(first_names, first) + u' ' + pick(last_names, last);
    if (with_position)
        text += QStringLiteral(" (") + pick(positions, position) + u')';
    return text;
}

}  // namespace

QList<ReportGroup> project_report()
{
    QList<ReportGroup> report;
    for (int g = 0; g < 40; ++g) {
        ReportGroup group;
        group.group_id = g + 1;
        group.group_number = g + 1;
        group.supervisor_id = 1000 + g;
        group.supervisor_first_name = pick(first_names, g);
        group.supervisor_last_name = pick(last_names, g * 5);
        group.work_description = QStringLiteral("اجرای عملیات بتن ریزی و قالب بندی");
        // Two consecutive blocks a group, starting again after 60: group index 29 gets blocks 59
        // and 60, index 30 gets 1 and 2.
        for (int a = 0; a < 2; ++a)
            group.areas.append({a, QStringLiteral("بلوک %1").arg(1 + (g * 2 + a) % 60)});
        for (int m = 0; m < 10; ++m) {
            const int member = g * 10 + m;
            // The step of 7 for last names, against 1 for first names, varies the pairings within
            // a group.
            group.members.append({member, QString::number(10000 + member),
                                  pick(first_names, member), pick(last_names, g * 10 + m * 7),
                                  member % 7 == 0 ? QString() : pick(positions, g + m)});
        }
        report.append(group);
    }
    return report;
}

QList<WorkReportGroup> work_report()
{
    QList<WorkReportGroup> groups;
    for (int g = 0; g < 40; ++g) {
        WorkReportGroup group;
        group.group_number = g + 1;
        // Position 12 is the site supervisor's entry in the positions list, so reordering that
        // list changes this title.
        group.supervisor = person(g, g * 5, 12, true);
        QStringList members;
        for (int m = 0; m < 10; ++m) {
            const int index = g * 10 + m;
            members.append(person(index, g * 10 + m * 7, g + m, index % 7 != 0));
        }
        group.members = members.join(QStringLiteral("، "));
        group.areas =
            QStringLiteral("بلوک %1، بلوک %2").arg(1 + (g * 2) % 60).arg(2 + (g * 2) % 60);
        group.work = QStringLiteral("اجرای عملیات بتن ریزی و قالب بندی");
        group.status = pick(statuses, g);
        // Modulo 101 keeps the percentage within 0 to 100: index 14 gives 98, index 15 gives 4.
        group.progress = (g * 7) % 101;
        group.problems = g % 3 == 0 ? QStringLiteral("کمبود مصالح در بخش شمالی") : QString();
        group.description = QStringLiteral("ادامه کار فردا صبح");
        groups.append(group);
    }
    return groups;
}

}  // namespace sample_days
