#pragma once

#include "calculations/attendance_calculator.h"
#include "calculations/punch_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Turning the punches of a time-clock file into the day sheets of the attendance window.
//
// A person's first and last punch of a date become the check-in and check-out of that date,
// with both method columns `automatic`, computed as the attendance window computes a row. A
// time already stored by any other method (typed by hand) is kept unless the clerk asks to
// replace hand-typed times; the stored status of a mission, the note and the hourly leave are
// kept; a day of leave is left alone. Each date is written whole in one transaction, the
// attendance window's own day save: the active persons without punches keep what is stored,
// and get an absent record only where nothing is stored, as that window's save gives them.
// A date of a closed month is skipped. Importing the same file again changes nothing.
namespace punch_import {

enum class Match { PersonnelCode, DeviceNumber };

struct Options
{
    Match match = Match::PersonnelCode;
    int minimum_gap_minutes = 2;  // punches closer than this to the one before are repeats
    bool replace_manual = false;  // replace times stored by hand with the punches
};

// What the import will do with one person's day.
enum class Outcome {
    Written,    // the record is stored or changed
    Unchanged,  // the stored record already holds the same
    Refused,    // not stored: see problems
};

struct PreviewRow
{
    QDate date;      // Gregorian
    QString person;  // the number in the file
    std::optional<qint64> personnel_id;
    QString name;      // first and last name; empty for an unknown person
    QString check_in;  // what will be stored (a kept hand-typed time included)
    QString check_out;
    bool check_in_kept = false;  // a hand-typed time stays
    bool check_out_kept = false;
    attendance_calculator::AttendanceResult minutes;
    int duplicates = 0;
    Outcome outcome = Outcome::Refused;
    QStringList problems;  // Persian; why a day is refused
};

struct Preview
{
    QList<PreviewRow> rows;                        // by date, then as the file's persons sort
    QList<punch_file::LineProblem> line_problems;  // lines that could not be read
    int lines = 0;
    int days = 0;               // dates with punches
    int persons = 0;            // persons (numbers in the file) with punches
    int refused = 0;            // person-days refused
    int duplicates = 0;         // punches ignored as repeats
    QStringList closed_months;  // titles of the closed months whose dates are skipped

    // Problems in all: unreadable lines and refused days.
    int problems() const { return int(line_problems.size()) + refused; }
};

// Reads the stored persons, working hours, records and closed months, and says per person and
// date what a save would store. Throws what the store throws; a missing working-hours row is a
// std::runtime_error with the attendance window's text.
Preview build_preview(const punch_file::ReadResult& read, const Options& options);

struct Summary
{
    int days_saved = 0;
    int rows_written = 0;  // records inserted or changed
    int rows_kept = 0;     // punched days whose stored record already held the same
    int problems = 0;      // unreadable lines and refused days
    QStringList skipped;   // Jalali dates not saved, each with the reason
};

// Saves the dates of the read file, each through the attendance window's day save, deciding
// afresh against what is stored when the save begins (a record another program stored since
// is found by the day save and updated, never doubled). A date whose month was closed meanwhile is
// skipped and listed; any other failure stops the import (the dates before it stay saved) and
// is thrown.
Summary save(const punch_file::ReadResult& read, const Options& options);

// The texts of an outcome and of a preview's summary line.
QString outcome_text(Outcome outcome);
QString summary_line(const Preview& preview);

}  // namespace punch_import
