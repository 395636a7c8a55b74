// The personnel register at 5,000 persons: reading every person, and building the personnel
// window (position list and table loaded, window shown and laid out).
#include "database/connection.h"
#include "database/personnel_repository.h"
#include "program/program_folder.h"
#include "support/bench_timing.h"
#include "support/project_generator.h"
#include "ui/named_widget.h"
#include "ui/personnel_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

// Exits with 0 when both goals are met, 1 when one is missed, and 2 when a count is wrong, since
// timings over the wrong number of persons mean nothing.
int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QApplication app(argc, argv);

    // A program folder of its own: 5,000 persons and their positions, no attendance days.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("resources"));
    QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                QDir(folder.path()).filePath(QStringLiteral("resources/attendance.db")));
    ProjectSize size;
    size.persons = 5000;
    size.active_persons = 4500;
    // The last day falls one day before the first, so the range of days is empty and no attendance
    // is generated.
    size.last_day = size.first_day.addDays(-1);
    generate_project(QDir(folder.path()).filePath(QStringLiteral("attendance.db")), size);
    // The repository and the form take no path, so the folders must be set before the first read.
    program_folder::set_folders(folder.path(),
                                QDir(folder.path()).filePath(QStringLiteral("resources")));

    int listed = 0;
    const Timing read =
        measure(200, [&] { listed = int(personnel_repository::get_all_personnel().size()); });
    bool met = report(QStringLiteral("get_all_personnel, 5,000 persons"), read, 5);

    int rows = 0;
    // Each run builds and destroys its own form; processEvents handles the pending events of
    // showing it before the rows are counted.
    const Timing window = measure(20, [&] {
        PersonnelForm form;
        form.show();
        QApplication::processEvents();
        rows = widget<QTableWidget>(form, "table")->rowCount();
    });
    // report stands left of && so that it still runs after an earlier miss.
    met = report(QStringLiteral("personnel window built, loaded, shown"), window, 50) && met;

    if (listed != 5000 || rows != 5000) {
        std::fprintf(stderr, "expected 5000 persons, read %d, window listed %d\n", listed, rows);
        return 2;
    }
    program_folder::set_folders(QString(), QString());
    return met ? 0 : 1;
}
