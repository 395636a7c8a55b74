#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// How many people a day's plan puts to work, counted the same way by every window that
// shows it. Only people whose records exist are counted: a person deleted since the plan was
// saved is named in the plan but is at work nowhere.
namespace head_count {

// One crew of the plan: its supervisor and its members, by personnel id, each only when the
// person's record exists.
struct Crew
{
    std::optional<qint64> supervisor_id;
    QList<qint64> member_ids;
};

// The members summed over the crews, plus the distinct supervisors. A crew's own supervisor
// listed among its members is counted as its supervisor only; a supervisor of several crews
// counts once; a person listed in two crews counts twice.
int count_people_at_work(const QList<Crew>& crews);

}  // namespace head_count
