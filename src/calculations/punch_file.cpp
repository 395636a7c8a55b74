/*
 * Turns the raw bytes of a punch list into one entry per person and date with a check-in and a
 * check-out. Data runs in one direction: decode gives text, split_lines gives lines, read_punches
 * turns each line into a punch or a problem, and group_punches sorts and pairs the punches. A
 * Mapping says which column holds what; guess_mapping works one out from the first lines, and
 * to_text and from_text carry it through a string. No state is kept between calls. Bad input comes
 * back as an error, a problem text or an empty optional, and a bad line does not stop the reading
 * of the others.
 */
#include "calculations/punch_file.h"

#include "calculations/jalali_date.h"

#include <QStringDecoder>

#include <algorithm>

namespace punch_file {

namespace {

// Persian and Arabic-Indic digits as Western ones; other characters as they are.
QString western_digits(QString text)
{
    for (QChar& c : text) {
        // Both digit blocks run from 0 to 9 without a gap, so the distance from the block's zero
        // is the digit: U+06F7 is 7 past U+06F0 and becomes '0' + 7.
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return text;
}

// Judges at most the first 64 KiB. UTF-16 text must not get here, since its Latin letters and
// digits hold NUL bytes and a single NUL settles the matter.
bool looks_binary(const QByteArray& bytes)
{
    // Text has no NUL and, apart from tab, line ends and form feed, no other C0 control
    // character; a few in a long file are forgiven, a database or an image has many.
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 64 * 1024);
    qsizetype controls = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A)
            ++controls;
    }
    // More than one percent is too many: in a sample of 1000 bytes 10 controls still pass and 11
    // do not.
    return controls * 100 > sample;
}

// A whole number of 1 to max_digits Western digits, or -1.
int small_number(QStringView text, int max_digits)
{
    // The length limit also keeps value from overflowing. No sign is accepted, so -1 cannot be
    // mistaken for a number read. Digits of other scripts are refused, which is why parse_date and
    // parse_time call western_digits first.
    if (text.isEmpty() || text.size() > max_digits)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Seconds are cut off, not rounded: 30599 (08:29:59) is 509 whole minutes and gives "08:29".
QString hour_minute(int second)
{
    const int minutes = second / 60;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString problem_text(const QString& what, const QString& text)
{
    // Both texts go into one arg call, so a "%1" or "%2" that happens to stand in the file's own
    // text is not filled in as a placeholder.
    return QStringLiteral("%1: «%2»").arg(what, text);
}

}  // namespace

// The order of the tests matters: byte order marks are the surest sign, strict UTF-8 comes next,
// and the one-byte code page is last because it can make text of nearly anything. A failed
// decoding may still leave text and encoding set, so error is what tells success from failure.
Decoded decode(const QByteArray& bytes)
{
    Decoded result;
    if (bytes.trimmed().isEmpty()) {
        result.error = QStringLiteral("فایل خالی است.");
        return result;
    }
    // Has to come before looks_binary, which would turn UTF-16 away for its NUL bytes. The two
    // bytes of the mark choose the byte order and are cut off before decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        result.text = decoder(bytes.mid(2));
        result.encoding = QStringLiteral("UTF-16");
        if (decoder.hasError())
            result.error = QStringLiteral("فایل با کدگذاری UTF-16 خوانا نیست.");
        return result;
    }
    if (looks_binary(bytes)) {
        result.error = QStringLiteral("فایل انتخاب‌شده متنی نیست.");
        return result;
    }
    // The mark declares the encoding, so bad bytes are an error here and Windows-1256 is not
    // tried.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringConverter::Utf8);
        result.text = decoder(bytes.mid(3));
        result.encoding = QStringLiteral("UTF-8 (BOM)");
        if (decoder.hasError())
            result.error = QStringLiteral("فایل با کدگذاری UTF-8 خوانا نیست.");
        return result;
    }
    // Stateless makes a sequence cut short at the end of the input count as an error. Otherwise
    // the decoder would wait for the rest, and a Windows-1256 file whose last byte looks like the
    // start of a UTF-8 sequence could pass as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        result.text = std::move(text);
        result.encoding = QStringLiteral("UTF-8");
        return result;
    }
    // Reached when the bytes are not valid UTF-8. Whether Qt knows this code page by name depends
    // on how it was built, hence the check before use.
    QStringDecoder arabic("windows-1256");
    if (!arabic.isValid()) {
        result.error = QStringLiteral("کدگذاری Windows-1256 در این سیستم در دسترس نیست.");
        return result;
    }
    result.text = arabic(bytes);
    // Persian Windows writes the Persian yeh and kaf as the code page's Arabic letters.
    result.text.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9));
    result.encoding = QStringLiteral("Windows-1256");
    return result;
}

// Blank lines inside the text stay in the list, so index + 1 is the line's number in the file,
// which read_punches relies on. "a\r\n\r\nb\r\n" gives "a", "" and "b"; an empty text gives no
// lines.
QStringList split_lines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A final line end makes no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Picks the separator that cuts the first 20 lines with content into the same number of columns,
// and into the most. Lines like "7;2024-01-05;08:00" make one column with tab or comma and three
// with a semicolon, so the semicolon wins. With no lines, or no separator that fits, the answer is
// tab.
QChar detect_separator(const QStringList& lines)
{
    QChar best = QLatin1Char('\t');
    int best_columns = 1;
    for (QChar separator : {QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';')}) {
        int columns = -1;
        bool same = true;
        int seen = 0;
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            // Counting through split_fields keeps a separator inside quotes from being taken for a
            // column border.
            const int count = int(split_fields(line, separator).size());
            if (columns < 0)
                columns = count;
            else if (count != columns)
                same = false;
            if (++seen == 20)
                break;
        }
        // Strictly more columns are needed, so on a tie the earlier candidate stays, and a
        // separator that does not occur (one column) never replaces the tab.
        if (same && columns > best_columns) {
            best = separator;
            best_columns = columns;
        }
    }
    return best;
}

// Tab-separated lines are cut at each tab and quotes stay as they are; with other separators a
// quoted field may hold the separator, and a doubled quote stands for one. So 5,"a, ""b""",x gives
// 5, then a, "b" and then x. A quote left open takes in the rest of the line.
QStringList split_fields(const QString& line, QChar separator)
{
    QStringList fields;
    if (separator == QLatin1Char('\t')) {
        fields = line.split(separator);
    } else {
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
            } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
                // A quote opens a quoted field only when nothing but blanks came before it in the
                // field; those blanks are dropped. Further in, a quote is an ordinary character.
                quoted = true;
                field.clear();
            } else if (c == separator) {
                fields.append(field);
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no separator after it, so it is added here. An empty line therefore
        // gives one empty field, not none.
        fields.append(field);
    }
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

// The order decides ambiguous dates, since guess_format takes the first that fits: 03/04/2024 is
// read as 3 April because dd/MM/yyyy stands before MM/dd/yyyy. from_text accepts no format outside
// this list, so a saved mapping is lost if its format is removed.
QStringList date_formats()
{
    return {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"),
            QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy"),
            QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd.MM.yyyy")};
}

std::optional<QDate> parse_date(const QString& text, const QString& format, Calendar calendar)
{
    // The format is three runs of y, M and d between two separators of one character each.
    const QString digits = western_digits(text.trimmed());
    int year = -1, month = -1, day = -1;
    qsizetype at = 0;
    qsizetype f = 0;
    while (f < format.size()) {
        const QChar token = format[f];
        // A run of letters takes all the digits at this place, however many letters it has: with
        // yyyy/MM/dd, "2024/1/5" gives 2024, 1 and 5. The length is judged afterwards.
        if (token == u'y' || token == u'M' || token == u'd') {
            while (f < format.size() && format[f] == token)
                ++f;
            qsizetype end = at;
            while (end < digits.size() && digits[end].isDigit())
                ++end;
            const QStringView number = QStringView(digits).mid(at, end - at);
            const int value = small_number(number, token == u'y' ? 4 : 2);
            // A year needs exactly four digits, so "24" is refused and no century is guessed.
            if (value < 0 || (token == u'y' && number.size() != 4))
                return std::nullopt;
            (token == u'y' ? year : token == u'M' ? month : day) = value;
            at = end;
        } else {
            if (at >= digits.size() || digits[at] != token)
                return std::nullopt;
            ++at;
            ++f;
        }
    }
    // Anything left after the last part, such as a time, makes the whole text fail. Ranges like
    // month 13 are left to the calendar classes below.
    if (at != digits.size() || year < 0 || month < 0 || day < 0)
        return std::nullopt;
    if (calendar == Calendar::Gregorian) {
        const QDate date(year, month, day);
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    const JalaliDate date(year, month, day);
    if (!date.is_valid())
        return std::nullopt;
    return date.to_gregorian();
}

// Gives seconds since midnight, 0 to 86399. The hour may have one digit, but minutes and seconds
// need two: "8:05" is read, "8:5" is not. Missing seconds count as 0.
std::optional<int> parse_time(const QString& text)
{
    QString clock = western_digits(text.trimmed());
    int shift = -1;  // -1: a 24-hour clock; 0: before noon; 12: after noon
    const struct
    {
        const char16_t* mark;
        int shift;
    } marks[] = {{u"AM", 0}, {u"am", 0}, {u"ق.ظ", 0}, {u"PM", 12}, {u"pm", 12}, {u"ب.ظ", 12}};
    // The mark is cut off before the split at ':', as it would otherwise stay on the last part and
    // make it no number.
    for (const auto& m : marks) {
        const QString mark = QString::fromUtf16(m.mark);
        if (clock.endsWith(mark)) {
            clock = clock.chopped(mark.size()).trimmed();
            shift = m.shift;
            break;
        }
    }
    const QStringList parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const int hour = small_number(parts[0], 2);
    const int minute = parts[1].size() == 2 ? small_number(parts[1], 2) : -1;
    const int second =
        parts.size() == 3 ? (parts[2].size() == 2 ? small_number(parts[2], 2) : -1) : 0;
    if (hour < 0 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (shift < 0) {
        if (hour > 23)
            return std::nullopt;
        return (hour * 60 + minute) * 60 + second;
    }
    if (hour < 1 || hour > 12)
        return std::nullopt;
    // The remainder turns hour 12 into 0 before the shift: 12:05 AM is 300 seconds, 12:05 PM is
    // 43500 and 1:30 PM is 48600.
    return ((hour % 12 + shift) * 60 + minute) * 60 + second;
}

bool Mapping::operator==(const Mapping& other) const
{
    // Compares the same eight fields that to_text writes.
    return separator == other.separator && header_row == other.header_row &&
           person_column == other.person_column && date_column == other.date_column &&
           time_column == other.time_column && date_format == other.date_format &&
           calendar == other.calendar && kind_column == other.kind_column;
}

// Writes one line such as
// "separator=tab;header=1;person=0;date=1;time=2;format=yyyy-MM-dd;calendar=gregorian;kind=-1".
// from_text expects these keys in this order, so the two must change together.
QString Mapping::to_text() const
{
    const QString sep = separator == QLatin1Char('\t') ? QStringLiteral("tab") : QString(separator);
    return QStringLiteral("separator=%1;header=%2;person=%3;date=%4;time=%5;format=%6;"
                          "calendar=%7;kind=%8")
        .arg(sep)
        .arg(header_row ? 1 : 0)
        .arg(person_column)
        .arg(date_column)
        .arg(time_column)
        .arg(date_format,
             calendar == Calendar::Jalali ? QStringLiteral("jalali") : QStringLiteral("gregorian"))
        .arg(kind_column);
}

// Strict reading of what to_text writes: a missing, misplaced or unknown key or a bad value gives
// no mapping at all, rather than one partly filled with defaults.
std::optional<Mapping> Mapping::from_text(const QString& text)
{
    // Split at ';' only between keys: a separator of ';' is itself written as "separator=;".
    Mapping mapping;
    int found = 0;
    const QStringList keys = {QStringLiteral("separator"), QStringLiteral("header"),
                              QStringLiteral("person"),    QStringLiteral("date"),
                              QStringLiteral("time"),      QStringLiteral("format"),
                              QStringLiteral("calendar"),  QStringLiteral("kind")};
    qsizetype at = 0;
    for (int k = 0; k < keys.size(); ++k) {
        const QString head = keys[k] + QLatin1Char('=');
        if (text.mid(at, head.size()) != head)
            return std::nullopt;
        at += head.size();
        qsizetype end = text.size();
        if (k + 1 < keys.size()) {
            // The value ends where the whole next key begins, not at the first ';'. In
            // "separator=;;header=1" the search for ";header=" matches at the second semicolon,
            // which leaves ";" as the value.
            end = text.indexOf(QLatin1Char(';') + keys[k + 1] + QLatin1Char('='), at);
            if (end < 0)
                return std::nullopt;
        }
        const QString value = text.mid(at, end - at);
        at = end + 1;
        bool ok = true;
        switch (k) {
        case 0:
            if (value == QStringLiteral("tab"))
                mapping.separator = QLatin1Char('\t');
            else if (value == QStringLiteral(",") || value == QStringLiteral(";"))
                mapping.separator = value[0];
            else
                ok = false;
            break;
        case 1:
            mapping.header_row = value == QStringLiteral("1");
            ok = value == QStringLiteral("1") || value == QStringLiteral("0");
            break;
        case 2:
            mapping.person_column = value.toInt(&ok);
            break;
        case 3:
            mapping.date_column = value.toInt(&ok);
            break;
        case 4:
            mapping.time_column = value.toInt(&ok);
            break;
        case 5:
            mapping.date_format = value;
            // Only listed formats pass, so parse_date gets a pattern of the shape it can walk.
            ok = date_formats().contains(value);
            break;
        case 6:
            mapping.calendar =
                value == QStringLiteral("jalali") ? Calendar::Jalali : Calendar::Gregorian;
            ok = value == QStringLiteral("jalali") || value == QStringLiteral("gregorian");
            break;
        case 7:
            mapping.kind_column = value.toInt(&ok);
            break;
        }
        if (!ok)
            return std::nullopt;
        ++found;
    }
    // toInt lets negative numbers through, so they are refused here; -1 is allowed for kind alone
    // and means there is no such column. There is no upper limit, as read_line compares the
    // columns with each line's fields.
    if (found != keys.size() || mapping.person_column < 0 || mapping.date_column < 0 ||
        mapping.time_column < 0 || mapping.kind_column < -1)
        return std::nullopt;
    return mapping;
}

namespace {

// The date part of a field that may hold "date time" (or "dateTtime").
QString date_part(const QString& field)
{
    // Stops at the first blank or 'T': "2024-01-05T08:00" gives "2024-01-05". Without either, the
    // whole field is the date.
    qsizetype end = 0;
    while (end < field.size() && !field[end].isSpace() && field[end] != QLatin1Char('T'))
        ++end;
    return field.left(end);
}

QString time_part(const QString& field)
{
    const QString date = date_part(field);
    // Skips the one character that ended the date; further blanks go with trimmed. A field with a
    // date alone gives an empty text, which parse_time refuses.
    return field.mid(date.size() + (date.size() < field.size() ? 1 : 0)).trimmed();
}

struct FormatGuess
{
    QString format;
    Calendar calendar = Calendar::Gregorian;
};

std::optional<FormatGuess> guess_format(const QString& date_text)
{
    for (const QString& format : date_formats()) {
        for (Calendar calendar : {Calendar::Gregorian, Calendar::Jalali}) {
            if (!parse_date(date_text, format, calendar))
                continue;
            // The year decides the calendar: Jalali years are below 1700 for centuries yet.
            const int year = western_digits(date_text).mid(format.indexOf(u'y'), 4).toInt();
            // Both calendars can accept the same digits: 1403-01-05 is also a valid QDate. Its
            // year is below 1700, so the Gregorian reading is passed over and the loop goes on to
            // the Jalali one.
            const Calendar by_year = year < 1700 ? Calendar::Jalali : Calendar::Gregorian;
            if (calendar == by_year)
                return FormatGuess{format, calendar};
        }
    }
    return std::nullopt;
}

}  // namespace

// Looks for a date in the first two lines with content. If neither has one, the mapping keeps its
// initial values apart from the separator.
Mapping guess_mapping(const QStringList& lines)
{
    Mapping mapping;
    QStringList sample;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            sample.append(line);
        if (sample.size() == 20)
            break;
    }
    mapping.separator = detect_separator(sample);
    if (sample.isEmpty())
        return mapping;

    // The first line whose fields hold a date shows the columns; a line above it is a header.
    for (int l = 0; l < std::min<int>(2, int(sample.size())); ++l) {
        const QStringList fields = split_fields(sample[l], mapping.separator);
        for (int column = 0; column < fields.size(); ++column) {
            const auto format = guess_format(date_part(fields[column]));
            if (!format)
                continue;
            // A date first found in the second line means the first had none, so that one is taken
            // for a header.
            mapping.header_row = l == 1;
            mapping.date_column = column;
            mapping.date_format = format->format;
            mapping.calendar = format->calendar;
            mapping.time_column = column;
            // The time is looked for beside the date in the same field first; the next column is
            // taken only if that fails and the column does hold a time. If both fail, time_column
            // stays on the date.
            if (!parse_time(time_part(fields[column])) && column + 1 < fields.size() &&
                parse_time(fields[column + 1]))
                mapping.time_column = column + 1;
            // Position alone decides this, not the field's content: column 0, or column 1 when the
            // date is in column 0.
            mapping.person_column = column == 0 ? 1 : 0;
            if (mapping.header_row) {
                const QStringList header = split_fields(sample[0], mapping.separator);
                static const QStringList kind_names = {
                    QStringLiteral("state"),  QStringLiteral("status"), QStringLiteral("type"),
                    QStringLiteral("in/out"), QStringLiteral("inout"),  QStringLiteral("نوع"),
                    QStringLiteral("وضعیت")};
                // The names are compared in lower case, so "Status" matches; the first matching
                // column is taken.
                for (int h = 0; h < header.size(); ++h) {
                    if (kind_names.contains(header[h].toLower())) {
                        mapping.kind_column = h;
                        break;
                    }
                }
            }
            return mapping;
        }
    }
    return mapping;
}

// An unrecognised text is not an error: it gives Unknown, and group_punches then goes by the order
// of the times. The lists must stay in lower case because the value is lowered before the
// comparison.
Kind parse_kind(const QString& text)
{
    const QString value = western_digits(text.trimmed()).toLower();
    static const QStringList ins = {QStringLiteral("0"),       QStringLiteral("in"),
                                    QStringLiteral("c/in"),    QStringLiteral("check in"),
                                    QStringLiteral("checkin"), QStringLiteral("check-in"),
                                    QStringLiteral("ورود")};
    static const QStringList outs = {QStringLiteral("1"),        QStringLiteral("out"),
                                     QStringLiteral("c/out"),    QStringLiteral("check out"),
                                     QStringLiteral("checkout"), QStringLiteral("check-out"),
                                     QStringLiteral("خروج")};
    if (ins.contains(value))
        return Kind::In;
    if (outs.contains(value))
        return Kind::Out;
    return Kind::Unknown;
}

// Gives either a punch or the first problem found, checked in the order columns, person, date,
// time. The person, date and time columns must not be negative, since they are used as indexes
// with only the upper end checked.
LineResult read_line(const QStringList& fields, const Mapping& mapping, int line_number)
{
    LineResult result;
    // The highest column index plus one: columns 0, 1 and 2 with kind -1 need three fields. Extra
    // fields are ignored.
    const int needed = std::max({mapping.person_column, mapping.date_column, mapping.time_column,
                                 mapping.kind_column}) +
                       1;
    if (fields.size() < needed) {
        result.problem =
            QStringLiteral("سطر %1 ستون دارد و نقشه ستون‌ها %2 ستون "
                           "می‌خواهد.")
                .arg(fields.size())
                .arg(needed);
        return result;
    }
    Punch punch;
    punch.line = line_number;
    // The person is a text key for grouping, so its digits are made Western and spaces are removed
    // for one number to give one key. Leading zeros stay: "007" and "7" are two persons.
    punch.person = western_digits(fields[mapping.person_column]);
    punch.person.remove(QLatin1Char(' '));
    if (punch.person.isEmpty()) {
        result.problem = QStringLiteral("شماره شخص خالی است.");
        return result;
    }
    const QString& date_field = fields[mapping.date_column];
    // The field is cut only when date and time share a column; with separate columns the date
    // field must hold nothing but the date.
    const QString date_text =
        mapping.time_column == mapping.date_column ? date_part(date_field) : date_field;
    const auto date = parse_date(date_text, mapping.date_format, mapping.calendar);
    if (!date) {
        result.problem = problem_text(QStringLiteral("تاریخ نامعتبر"), date_text);
        return result;
    }
    const QString time_text = mapping.time_column == mapping.date_column
                                  ? time_part(date_field)
                                  : fields[mapping.time_column];
    const auto second = parse_time(time_text);
    if (!second) {
        result.problem = problem_text(QStringLiteral("ساعت نامعتبر"), time_text);
        return result;
    }
    punch.date = *date;
    punch.second = *second;
    if (mapping.kind_column >= 0)
        punch.kind = parse_kind(fields[mapping.kind_column]);
    result.punch = punch;
    return result;
}

ReadResult read_punches(const QStringList& lines, const Mapping& mapping)
{
    ReadResult result;
    result.punches.reserve(lines.size());
    // The header is the first line with content, not necessarily the first of the file; it is left
    // out of the count in lines.
    bool header_skipped = !mapping.header_row;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        if (!header_skipped) {
            header_skipped = true;
            continue;
        }
        ++result.lines;
        // The line number comes from i, not from result.lines, so that blank lines and the header
        // do not shift the numbers shown with problems.
        LineResult read = read_line(split_fields(line, mapping.separator), mapping, i + 1);
        if (read.punch)
            result.punches.append(std::move(*read.punch));
        else
            result.problems.append({i + 1, read.problem});
    }
    return result;
}

// Works on its own copy in three steps: sort and cut into groups by person and date, move a
// morning "out" to the night before, then choose each day's times. The result is ordered by person
// as text ("10" before "9"), then by date.
QList<PunchDay> group_punches(QList<Punch> punches, int minimum_gap_minutes)
{
    // The grouping below needs a person's punches of one date side by side and in time order.
    // Being stable, the sort leaves punches of the same second in the order they were given.
    std::stable_sort(punches.begin(), punches.end(), [](const Punch& a, const Punch& b) {
        if (a.person != b.person)
            return a.person < b.person;
        if (a.date != b.date)
            return a.date < b.date;
        return a.second < b.second;
    });
    // A negative gap counts as 0, and with 0 no punch is left out, since sorted times never differ
    // by less than 0.
    const int gap = std::max(0, minimum_gap_minutes) * 60;

    // One person's punches of one date, repeats left out.
    struct Group
    {
        PunchDay day;
        // These point into punches, which must not change or be sorted again once the groups are
        // built.
        QList<const Punch*> kept;
        const Punch* next_morning_out = nullptr;
    };
    QList<Group> groups;
    qsizetype i = 0;
    while (i < punches.size()) {
        qsizetype end = i;
        while (end < punches.size() && punches[end].person == punches[i].person &&
               punches[end].date == punches[i].date)
            ++end;
        Group group;
        group.day.person = punches[i].person;
        group.day.date = punches[i].date;
        // Counts the repeats too, and is not lowered when a morning "out" moves to the night
        // before.
        group.day.punches = int(end - i);
        for (qsizetype p = i; p < end; ++p) {
            // The gap runs from the last punch kept, not the last seen. With 5 minutes, 08:00,
            // 08:04 and 08:08 keep 08:00 and 08:08, as 480 seconds is not below 300. The kind
            // plays no part, so an "out" this close to an "in" is left out as well.
            if (!group.kept.isEmpty() && punches[p].second - group.kept.last()->second < gap) {
                ++group.day.duplicates;
                continue;
            }
            group.kept.append(&punches[p]);
        }
        groups.append(std::move(group));
        i = end;
    }

    // A night shift: the last "in" of a date and the first "out" of the next.
    for (qsizetype g = 0; g + 1 < groups.size(); ++g) {
        Group& night = groups[g];
        Group& morning = groups[g + 1];
        if (morning.day.person != night.day.person ||
            morning.day.date != night.day.date.addDays(1) || night.kept.isEmpty() ||
            morning.kept.isEmpty() || night.kept.last()->kind != Kind::In ||
            morning.kept.first()->kind != Kind::Out)
            continue;
        // Taking the punch away keeps it from also counting as its own date's "out". Going forward
        // matters for nights in a row: with in 22:00, out 06:00 and in 22:00, the second date
        // loses its 06:00 first and can then pair its 22:00 with the third.
        night.next_morning_out = morning.kept.takeFirst();
    }

    QList<PunchDay> days;
    for (Group& group : groups) {
        if (group.kept.isEmpty())
            continue;  // its only punch ended the night before
        PunchDay& day = group.day;
        const Punch* first_in = nullptr;
        const Punch* last_out = nullptr;
        for (const Punch* punch : group.kept) {
            if (punch->kind == Kind::In && !first_in)
                first_in = punch;
            if (punch->kind == Kind::Out)
                last_out = punch;
        }
        if (group.next_morning_out) {
            // first_in is set here, because a group gets next_morning_out only if its last kept
            // punch is an "in". The day's first "in" is used: in 08:00, out 12:00, in 22:00 and
            // out 06:00 the next day give 08:00 to 06:00.
            day.check_in = hour_minute(first_in->second);
            day.check_out = hour_minute(group.next_morning_out->second);
            day.overnight = true;
            days.append(std::move(day));
            continue;
        }
        // Where no kind is known, the earliest and latest punch stand in: 08:01, 12:00 and 16:30
        // give 08:01 to 16:30.
        const Punch* check_in = first_in ? first_in : group.kept.first();
        const Punch* check_out = last_out ? last_out : group.kept.last();
        if (group.kept.size() == 1) {
            // A lone punch fills one side only and the other stays unset; one of unknown kind
            // counts as an arrival.
            const bool out = group.kept.first()->kind == Kind::Out;
            (out ? day.check_out : day.check_in) = hour_minute(group.kept.first()->second);
            day.problems.append(out ? QStringLiteral("فقط یک ثبت خروج؛ ورود ثبت نشده است.")
                                    : QStringLiteral("فقط یک ثبت؛ خروج ثبت نشده است."));
        } else {
            day.check_in = hour_minute(check_in->second);
            day.check_out = hour_minute(check_out->second);
            // Both times are filled in even when a problem is noted. Out 06:00 and in 22:00 on one
            // date lead here if the date before did not end with an "in". An unknown 07:00
            // followed by an "in" at 16:00 makes 16:00 both ends, the second case.
            if (check_out->second < check_in->second)
                day.problems.append(QStringLiteral(
                    "خروج پیش از ورود است (شب‌کاری که در روز بعد "
                    "تمام شده)."));
            else if (check_in == check_out)
                day.problems.append(QStringLiteral("ورود و خروج یک ثبت‌اند."));
        }
        days.append(std::move(day));
    }
    return days;
}

}  // namespace punch_file
