#include "calculations/head_count.h"

#include <QSet>

namespace head_count {

int count_people_at_work(const QList<Crew>& crews)
{
    qsizetype members = 0;
    QSet<qint64> supervisors;
    for (const Crew& crew : crews) {
        // Without a supervisor the comparison with the empty optional is true, so all members
        // count.
        for (const qint64 member : crew.member_ids)
            if (member != crew.supervisor_id)
                ++members;
        if (crew.supervisor_id)
            supervisors.insert(*crew.supervisor_id);
    }
    // Crews {1: 1, 2} and {1: 2, 3} give 3 members plus 1 supervisor, 4.
    return int(members + supervisors.size());
}

}  // namespace head_count
