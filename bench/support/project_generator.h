#pragma once

#include <QDate>
#include <QString>

// Fills a copy of the template database with a large, realistic project, for benchmarks:
// job positions, about 1,000 persons of whom 900 active (a tenth of them supervisors),
// work areas, three years of daily attendance (Friday off), a plan of about 40 groups with
// members and areas on every working day, and an end-of-day report for every planned day.
struct ProjectSize
{
    int persons = 1000;
    int active_persons = 900;
    int positions = 30;
    int areas = 60;
    int groups_per_day = 40;
    int members_per_group = 10;
    int areas_per_group = 2;
    QDate first_day = QDate(2023, 3, 21);  // 1 Farvardin 1402
    QDate last_day = QDate(2026, 3, 20);   // 29 Esfand 1404
};

// Writes the project to database_path (replacing any file there). Throws std::runtime_error.
void generate_project(const QString& database_path, const ProjectSize& size = ProjectSize());

// The large project of the default size, generated once into the build tree and reused.
QString cached_project_database();
