#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the punch file of a time clock: one punch a line, with the person's number on the
// device, the date and time, and sometimes the punch's kind. Devices differ in separator,
// encoding, column order and date format, so the file is read through a mapping the clerk
// chooses (guessed from the file at first), and every line the mapping cannot read is reported
// with its number instead of being dropped silently.
//
// Pure text work: no database and no settings. Punches are then grouped per person and date
// into a first and a last punch, the times a day sheet takes.
namespace punch_file {

// The file's text, or why it cannot be read as text.
struct Decoded
{
    QString text;
    QString encoding;  // "UTF-8", "UTF-8 (BOM)", "UTF-16", "Windows-1256"
    QString error;     // Persian; empty when the file was read
};

// UTF-8 with or without a byte-order mark, UTF-16 with one, and otherwise Windows-1256, the
// code page Persian Windows writes. An empty file and one with NUL bytes or other control
// characters where text has none (a database, an image) are refused.
Decoded decode(const QByteArray& bytes);

// The text's lines without their line ends; blank lines are kept, so numbers stay the file's.
QStringList split_lines(const QString& text);

// Tab, comma or semicolon: the one that splits the first lines into the most columns, the same
// number on each line.
QChar detect_separator(const QStringList& lines);

// One line's fields, each trimmed. Comma- and semicolon-separated lines may quote a field in
// double quotes ("" inside for one quote); a tab-separated line is split at every tab.
QStringList split_fields(const QString& line, QChar separator);

enum class Calendar { Gregorian, Jalali };

// The date formats offered: yyyy-MM-dd, yyyy/MM/dd, dd/MM/yyyy, MM/dd/yyyy, dd-MM-yyyy,
// dd.MM.yyyy. A day or month may have one digit where the format has two.
QStringList date_formats();

// The Gregorian day a date text names in a format and calendar, or nothing when the text does
// not follow the format or names no such day (30 February, 30 Esfand of a common year).
std::optional<QDate> parse_date(const QString& text, const QString& format, Calendar calendar);

// Seconds of the day of a time text: H:mm or H:mm:ss, hour 0 to 23, optionally followed by
// AM/PM (or ق.ظ/ب.ظ) on a 12-hour clock; nothing for anything else (25:10, 7:60).
std::optional<int> parse_time(const QString& text);

// How the columns of a file are read. Columns count from 0.
struct Mapping
{
    QChar separator = QLatin1Char('\t');
    bool header_row = false;  // the first line names the columns and holds no punch
    int person_column = 0;
    int date_column = 1;
    int time_column = 1;  // the date column itself when one column holds "date time"
    QString date_format = QStringLiteral("yyyy-MM-dd");
    Calendar calendar = Calendar::Gregorian;
    int kind_column = -1;  // -1: the file says nothing of in and out

    bool operator==(const Mapping& other) const;
    bool operator!=(const Mapping& other) const { return !(*this == other); }

    // The mapping as one line of text, to be remembered between imports, and back; nothing
    // for a text that is not such a line.
    QString to_text() const;
    static std::optional<Mapping> from_text(const QString& text);
};

// A first mapping for a file: its separator, a header line when the first line's date does
// not read and the second's does, the first column as the person, the first column holding a
// date in one of the formats (Jalali when its years are below 1700), the time in that column
// or the next, and a kind column only when the header names one (State, Status, Type, ...).
Mapping guess_mapping(const QStringList& lines);

enum class Kind { Unknown, In, Out };

// The punch kind a field's text names: 0, in, c/in, check in, ورود are in; 1, out, c/out,
// check out, خروج are out; anything else says nothing.
Kind parse_kind(const QString& text);

struct Punch
{
    QString person;  // as in the file, trimmed; Persian and Arabic digits made Western
    QDate date;      // Gregorian
    int second = 0;  // of the day
    Kind kind = Kind::Unknown;
    int line = 0;  // 1-based line of the file
};

// One line the mapping cannot read.
struct LineProblem
{
    int line = 0;
    QString text;  // Persian
};

// One line read through a mapping: a punch, or why not.
struct LineResult
{
    std::optional<Punch> punch;
    QString problem;
};
LineResult read_line(const QStringList& fields, const Mapping& mapping, int line_number);

struct ReadResult
{
    QList<Punch> punches;
    QList<LineProblem> problems;
    int lines = 0;  // lines holding a punch or a problem (blank lines and the header aside)
};

// Every line of the text through the mapping.
ReadResult read_punches(const QStringList& lines, const Mapping& mapping);

// One person's punches of one date, reduced to the two times of a day sheet.
struct PunchDay
{
    QString person;
    QDate date;
    QString check_in;      // HH:MM; empty when there is none
    QString check_out;     // HH:MM; empty when there is none
    int punches = 0;       // punches of the day, duplicates included
    int duplicates = 0;    // punches ignored as repeats of the one before
    QStringList problems;  // Persian; a day with problems is not stored
    // The check-out is the next morning's: a night shift whose "out" punch lies on the next date.
    bool overnight = false;
};

// Groups punches per person and date, ordered by person then date. A punch closer than
// minimum_gap_minutes to the last one kept is a repeat and ignored. Without kinds the first
// punch is the check-in and the last the check-out; with kinds the first "in" and the last
// "out" are (the first and last punch where none has that kind). A day with one punch, or whose
// check-out comes before its check-in on the same date, has a problem.
// A night shift across midnight is joined by the punches' kinds: when a person's last punch of
// a date is an "in" and their first punch of the next date is an "out", that "out" is the
// night's check-out (the day is overnight) and leaves the next date, which keeps its other
// punches (a date left without any has no day). Without kinds no such guess is made.
QList<PunchDay> group_punches(QList<Punch> punches, int minimum_gap_minutes);

}  // namespace punch_file
