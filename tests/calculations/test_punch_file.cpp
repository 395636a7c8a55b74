/*
 * Follows a punch file from raw bytes to working days, testing each stage with input written in
 * the code. Bytes are decoded to text, the text is split into lines and fields, and a Mapping,
 * guessed or restored from saved text, says which column holds what. With that mapping
 * read_punches turns lines into punches and a list of problems, and group_punches joins the
 * punches into one PunchDay for a person and date. A Punch holds its time as seconds since
 * midnight, while a PunchDay holds it as HH:mm text.
 */
#include "calculations/punch_file.h"

#include <QStringEncoder>
#include <QTest>

using namespace punch_file;

Q_DECLARE_METATYPE(punch_file::Calendar)

namespace {

// Builds a punch for the grouping tests. The result of parse_time is dereferenced unchecked, so
// the time must be one that it accepts. Without a kind the punch is Unknown, and the line number
// is left at its default.
Punch punch(const QString& person, const QDate& date, const QString& time,
            Kind kind = Kind::Unknown)
{
    Punch p;
    p.person = person;
    p.date = date;
    p.second = *parse_time(time);
    p.kind = kind;
    return p;
}

}  // namespace

class PunchFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_the_encodings_devices_write()
    {
        const QString text = QStringLiteral("12\tمحمد رضایی\t2026-11-14 07:58\n");
        const QByteArray utf8 = text.toUtf8();

        Decoded plain = decode(utf8);
        QCOMPARE(plain.error, QString());
        QCOMPARE(plain.encoding, QStringLiteral("UTF-8"));
        QCOMPARE(plain.text, text);

        // The byte order mark changes the encoding that is reported, but the text must stay the
        // same as without it.
        Decoded bom = decode("\xEF\xBB\xBF" + utf8);
        QCOMPARE(bom.encoding, QStringLiteral("UTF-8 (BOM)"));
        QCOMPARE(bom.text, text);  // the mark itself is not part of the first field

        // Qt finds this code page by name, and not every Qt build has a converter for it; the
        // check below stops the test there instead of comparing useless bytes.
        QStringEncoder to_1256("windows-1256");
        QVERIFY(to_1256.isValid());
        // The code page has the Arabic yeh only; Persian Windows writes the Persian one as it.
        const QByteArray arabic = to_1256(QString(text).replace(QChar(0x06CC), QChar(0x064A)));
        // Makes sure that the two byte forms really differ, since otherwise decoding the second
        // would prove nothing new.
        QVERIFY(arabic != utf8);
        Decoded windows = decode(arabic);
        QCOMPARE(windows.encoding, QStringLiteral("Windows-1256"));
        // The bytes held the Arabic yeh, yet the text must equal the original, so decode has to
        // turn it back into the Persian one.
        QCOMPARE(windows.text, text);

        // The encoder writes no byte order mark unless asked to, so the two bytes FF FE are put in
        // front by hand.
        QStringEncoder to_utf16(QStringConverter::Utf16LE);
        Decoded wide = decode("\xFF\xFE" + QByteArray(to_utf16(text)));
        QCOMPARE(wide.encoding, QStringLiteral("UTF-16"));
        QCOMPARE(wide.text, text);
    }

    void refuses_what_is_not_text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("فایل خالی است.");
        QTest::newRow("only line ends")
            << QByteArray("\r\n\n  \n") << QStringLiteral("فایل خالی است.");
        // The length is given because the data contains zero bytes. Without it the array would end
        // at the first zero and hold just the readable words in front.
        QTest::newRow("sqlite header")
            << QByteArray("SQLite format 3\0\x10\0\x01\x01", 21)
            << QStringLiteral("فایل انتخاب‌شده متنی نیست.");
        // One good punch line followed by 400 control bytes: a readable start is not enough for
        // the file to pass as text.
        QByteArray controls(400, '\x01');
        controls.prepend("12\t2026-11-14 07:58\n");
        QTest::newRow("control bytes")
            << controls << QStringLiteral("فایل انتخاب‌شده متنی نیست.");
    }
    void refuses_what_is_not_text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QCOMPARE(decode(bytes).error, error);
    }

    void splits_lines_and_fields()
    {
        // The empty line in the middle is kept, because problems are reported by line number and
        // dropping it would shift the numbers after it. The final line end adds no extra line, and
        // the carriage return is removed.
        QCOMPARE(split_lines(QStringLiteral("a\r\nb\n\nc\n")),
                 QStringList(
                     {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
        QCOMPARE(split_fields(QStringLiteral(" 12 \t2026-11-14 07:58:03\t1\t0"), QLatin1Char('\t')),
                 QStringList({QStringLiteral("12"), QStringLiteral("2026-11-14 07:58:03"),
                              QStringLiteral("1"), QStringLiteral("0")}));
        // A separator inside quotes belongs to the field, and a doubled quote stands for one quote
        // character.
        QCOMPARE(split_fields(QStringLiteral("7,\"Rezaei, Ali\",\"say \"\"hi\"\"\",x"),
                              QLatin1Char(',')),
                 QStringList({QStringLiteral("7"), QStringLiteral("Rezaei, Ali"),
                              QStringLiteral("say \"hi\""), QStringLiteral("x")}));
        QCOMPARE(detect_separator({QStringLiteral("No,Name,Time,State"),
                                   QStringLiteral("1,Ali,14/11/2026 07:58,C/In")}),
                 QLatin1Char(','));
        QCOMPARE(detect_separator({QStringLiteral("12\t2026-11-14 07:58:03\t1\t0\t1\t0")}),
                 QLatin1Char('\t'));
        QCOMPARE(detect_separator({QStringLiteral("1;2026/11/14;07:58")}), QLatin1Char(';'));
    }

    void parse_date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<Calendar>("calendar");
        QTest::addColumn<QDate>("date");  // invalid: refused
        const auto G = Calendar::Gregorian;
        const auto J = Calendar::Jalali;
        QTest::newRow("iso") << "2026-11-14"
                             << "yyyy-MM-dd" << G << QDate(2026, 11, 14);
        QTest::newRow("day first") << "14/11/2026"
                                   << "dd/MM/yyyy" << G << QDate(2026, 11, 14);
        QTest::newRow("month first") << "11/14/2026"
                                     << "MM/dd/yyyy" << G << QDate(2026, 11, 14);
        // One-digit days and months are read even though the format has two letters for each; day
        // first makes this 4 January.
        QTest::newRow("one digit") << "4/1/2026"
                                   << "dd/MM/yyyy" << G << QDate(2026, 1, 4);
        QTest::newRow("dots") << "14.11.2026"
                              << "dd.MM.yyyy" << G << QDate(2026, 11, 14);
        QTest::newRow("30 February") << "2026-02-30"
                                     << "yyyy-MM-dd" << G << QDate();
        QTest::newRow("month 13") << "2026-13-01"
                                  << "yyyy-MM-dd" << G << QDate();
        QTest::newRow("wrong separator") << "2026/11/14"
                                         << "yyyy-MM-dd" << G << QDate();
        QTest::newRow("trailing text") << "2026-11-14x"
                                       << "yyyy-MM-dd" << G << QDate();
        // The year needs all four digits, so no century is ever guessed.
        QTest::newRow("two-digit year") << "14/11/26"
                                        << "dd/MM/yyyy" << G << QDate();
        // 23 Aban is day 6 × 31 + 30 + 23 = 239 of 1405. Counted from Nowruz on 21 March 2026,
        // that is 14 November.
        QTest::newRow("jalali") << "1405/08/23"
                                << "yyyy/MM/dd" << J << QDate(2026, 11, 14);
        QTest::newRow("persian digits") << "۱۴۰۵/۰۸/۲۳"
                                        << "yyyy/MM/dd" << J << QDate(2026, 11, 14);
        QTest::newRow("leap 30 Esfand") << "1403/12/30"
                                        << "yyyy/MM/dd" << J << QDate(2025, 3, 20);
        // The same day and month as in the row above, refused because Esfand 1404 has only 29
        // days.
        QTest::newRow("common 30 Esfand") << "1404/12/30"
                                          << "yyyy/MM/dd" << J << QDate();
        QTest::newRow("31 Mehr") << "1405/07/31"
                                 << "yyyy/MM/dd" << J << QDate();
    }
    void parse_date()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(Calendar, calendar);
        QFETCH(QDate, date);
        // The namespace has to be written out: inside the class the bare name finds the test slot,
        // which hides the function. The same goes for parse_time below.
        const auto parsed = punch_file::parse_date(text, format, calendar);
        // A row with an invalid date expects a refusal, so having a value must match the date
        // being valid; the value is compared only when there is one.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    void parse_time_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("second");  // -1: refused
        QTest::newRow("minutes") << "07:58" << (7 * 60 + 58) * 60;
        QTest::newRow("seconds") << "07:58:03" << (7 * 60 + 58) * 60 + 3;
        QTest::newRow("one-digit hour") << "7:58" << (7 * 60 + 58) * 60;
        QTest::newRow("midnight") << "00:00" << 0;
        QTest::newRow("last minute") << "23:59:59" << 86399;
        QTest::newRow("pm") << "4:05 PM" << (16 * 60 + 5) * 60;
        QTest::newRow("noon") << "12:10 PM" << (12 * 60 + 10) * 60;
        // 12 AM is hour 0, so this is ten minutes past midnight, or 600 seconds. In the noon row
        // above, 12 PM stays at hour 12.
        QTest::newRow("midnight am") << "12:10 AM" << 10 * 60;
        QTest::newRow("persian pm") << "۴:۰۵ ب.ظ" << (16 * 60 + 5) * 60;
        QTest::newRow("25:10") << "25:10" << -1;
        QTest::newRow("24:00") << "24:00" << -1;
        QTest::newRow("minute 60") << "07:60" << -1;
        // The hour may have one digit, but the minute needs two.
        QTest::newRow("one-digit minute") << "07:5" << -1;
        QTest::newRow("13 pm") << "13:00 PM" << -1;
        QTest::newRow("no colon") << "0758" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void parse_time()
    {
        QFETCH(QString, text);
        QFETCH(int, second);
        // A time of day is never negative, so -1 can stand for a refusal without being mistaken
        // for a result.
        QCOMPARE(punch_file::parse_time(text).value_or(-1), second);
    }

    void guesses_the_mapping_of_common_files()
    {
        const Mapping tab =
            guess_mapping({QStringLiteral("  12\t2026-11-14 07:58:03\t1\t0\t1\t0"),
                           QStringLiteral("  12\t2026-11-14 16:02:11\t1\t1\t1\t0")});
        QCOMPARE(tab.separator, QLatin1Char('\t'));
        QVERIFY(!tab.header_row);
        QCOMPARE(tab.person_column, 0);
        QCOMPARE(tab.date_column, 1);
        // Date and time share one field here, so both columns have the same index.
        QCOMPARE(tab.time_column, 1);
        QCOMPARE(tab.date_format, QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(tab.calendar, Calendar::Gregorian);
        // The columns of bare 0 and 1 are not taken for kinds, so the mapping has no kind column,
        // written as -1.
        QCOMPARE(tab.kind_column, -1);

        const Mapping csv = guess_mapping(
            {QStringLiteral("No,Name,Time,State"), QStringLiteral("7,Ali,14/11/2026 07:58,C/In")});
        QCOMPARE(csv.separator, QLatin1Char(','));
        QVERIFY(csv.header_row);
        QCOMPARE(csv.person_column, 0);
        QCOMPARE(csv.date_column, 2);
        QCOMPARE(csv.time_column, 2);
        // No month is numbered 14, so 14/11/2026 can only be read with the day first.
        QCOMPARE(csv.date_format, QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(csv.kind_column, 3);

        const Mapping jalali = guess_mapping({QStringLiteral("1405/08/23;07:58;0012")});
        QCOMPARE(jalali.separator, QLatin1Char(';'));
        QCOMPARE(jalali.date_column, 0);
        QCOMPARE(jalali.time_column, 1);
        QCOMPARE(jalali.person_column, 1);  // first column that is not the date
        // Only the year tells the calendars apart here, as a Gregorian date can be written in the
        // same shape.
        QCOMPARE(jalali.calendar, Calendar::Jalali);
        QCOMPARE(jalali.date_format, QStringLiteral("yyyy/MM/dd"));
    }

    void mapping_is_remembered_as_text()
    {
        Mapping mapping;
        mapping.separator = QLatin1Char(';');
        mapping.header_row = true;
        // The four columns get different numbers, so two of them swapped in the saved text would
        // fail the comparison below.
        mapping.person_column = 2;
        mapping.date_column = 0;
        mapping.time_column = 1;
        mapping.date_format = QStringLiteral("dd.MM.yyyy");
        mapping.calendar = Calendar::Jalali;
        mapping.kind_column = 3;
        const auto back = Mapping::from_text(mapping.to_text());
        QVERIFY(back);
        QVERIFY(*back == mapping);
        QVERIFY(!Mapping::from_text(QString()));
        // A text with fields left out is refused as a whole and not filled up with defaults.
        QVERIFY(!Mapping::from_text(QStringLiteral("separator=tab;header=1")));
        // This relies on the default format being yyyy-MM-dd. With another default the replacement
        // would find nothing, and the text would stay valid.
        QString bad_format = Mapping().to_text();
        bad_format.replace(QStringLiteral("yyyy-MM-dd"), QStringLiteral("yy"));
        QVERIFY(!Mapping::from_text(bad_format));
    }

    // Every line that cannot be read is reported with its number and reason; the rest are read.
    void reads_lines_and_reports_the_bad_ones()
    {
        Mapping mapping;
        mapping.separator = QLatin1Char(',');
        mapping.header_row = true;
        mapping.person_column = 0;
        mapping.date_column = 2;
        mapping.time_column = 2;
        mapping.date_format = QStringLiteral("dd/MM/yyyy");
        mapping.kind_column = 3;
        const QStringList lines = {
            QStringLiteral("No,Name,Time,State"),
            QStringLiteral(" 0012 ,Ali,14/11/2026 07:58,C/In"),
            QString(),
            QStringLiteral("7,Sara,14/11/2026 16:05,C/Out"),
            QStringLiteral("7,Sara"),
            QStringLiteral("7,Sara,31/11/2026 08:00,C/In"),
            QStringLiteral("7,Sara,14/11/2026 25:10,C/In"),
            QStringLiteral(",Nobody,14/11/2026 08:00,C/In"),
            QStringLiteral("1 2,Reza,14/11/2026 08:00,Break"),
        };
        const ReadResult read = read_punches(lines, mapping);
        // Nine lines less the header and the empty one leave 7, which is also the 3 punches plus
        // the 4 problems.
        QCOMPARE(read.lines, 7);
        QCOMPARE(read.punches.size(), 3);
        QCOMPARE(read.punches[0].person, QStringLiteral("0012"));  // trimmed, zeros kept
        QCOMPARE(read.punches[0].line, 2);
        QCOMPARE(read.punches[0].kind, Kind::In);
        QCOMPARE(read.punches[1].kind, Kind::Out);
        QCOMPARE(read.punches[1].second, (16 * 60 + 5) * 60);
        QCOMPARE(read.punches[2].person, QStringLiteral("12"));  // spaces inside removed
        // A word that names no known kind is not a problem; the punch is kept with its kind
        // Unknown.
        QCOMPARE(read.punches[2].kind, Kind::Unknown);
        QCOMPARE(read.problems.size(), 4);
        QCOMPARE(read.problems[0].line, 5);
        // Only the word for "column" is looked for here, while the messages below are compared in
        // full.
        QVERIFY(read.problems[0].text.contains(QStringLiteral("ستون")));
        QCOMPARE(read.problems[1].line, 6);
        QCOMPARE(read.problems[1].text, QStringLiteral("تاریخ نامعتبر: «31/11/2026»"));
        QCOMPARE(read.problems[2].text, QStringLiteral("ساعت نامعتبر: «25:10»"));
        QCOMPARE(read.problems[3].text, QStringLiteral("شماره شخص خالی است."));
    }

    void separate_date_and_time_columns()
    {
        // header_row and kind_column keep their defaults. If the default were to have a header,
        // the only line would be skipped and no punch read.
        Mapping mapping;
        mapping.separator = QLatin1Char(';');
        mapping.person_column = 2;
        mapping.date_column = 0;
        mapping.time_column = 1;
        mapping.date_format = QStringLiteral("yyyy/MM/dd");
        mapping.calendar = Calendar::Jalali;
        const ReadResult read = read_punches({QStringLiteral("1405/08/23;07:58;0012")}, mapping);
        QCOMPARE(read.problems.size(), 0);
        QCOMPARE(read.punches.size(), 1);
        QCOMPARE(read.punches[0].date, QDate(2026, 11, 14));
        QCOMPARE(read.punches[0].second, (7 * 60 + 58) * 60);
    }

    void groups_a_day_into_first_and_last_punch()
    {
        const QDate day(2026, 11, 14);
        const QDate next(2026, 11, 15);
        // The punches are not in order of time, so the grouping may not rely on the order of the
        // file.
        QList<Punch> punches = {
            punch("7", day, "12:30"),    punch("7", day, "07:58:03"), punch("7", day, "16:02"),
            punch("7", day, "07:59:40"),  // a second touch of the finger: a repeat
            punch("7", day, "16:03:30"),  // within 2 minutes of 16:02: a repeat
            punch("9", day, "08:10"),     // one punch only
            punch("7", next, "08:00"),   punch("7", next, "08:02"),  // 2 minutes apart: kept
        };
        // The gap is in minutes, and only punches closer than that are repeats: 07:59:40 comes 97
        // seconds after 07:58:03 and 16:03:30 comes 90 seconds after 16:02, while 08:02 comes
        // exactly 120 seconds after 08:00 and stays.
        const QList<PunchDay> days = group_punches(punches, 2);
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[0].person, QStringLiteral("7"));
        QCOMPARE(days[0].date, day);
        QCOMPARE(days[0].check_in, QStringLiteral("07:58"));
        // The earlier punch of a repeated pair is the one kept, so the day ends at 16:02 and not
        // at 16:03.
        QCOMPARE(days[0].check_out, QStringLiteral("16:02"));
        // Repeats are included in this count: 5 punches with 2 repeats leave 07:58, 12:30 and
        // 16:02.
        QCOMPARE(days[0].punches, 5);
        QCOMPARE(days[0].duplicates, 2);
        QVERIFY(days[0].problems.isEmpty());
        QCOMPARE(days[1].date, next);
        QCOMPARE(days[1].check_out, QStringLiteral("08:02"));
        QCOMPARE(days[1].duplicates, 0);
        QCOMPARE(days[2].person, QStringLiteral("9"));
        QCOMPARE(days[2].check_in, QStringLiteral("08:10"));
        // A single punch of unknown kind becomes the check-in; the check-out stays empty and the
        // day gets a problem.
        QCOMPARE(days[2].check_out, QString());
        QCOMPARE(days[2].problems.size(), 1);

        // A gap of 0 keeps every punch.
        QCOMPARE(group_punches(punches, 0)[0].duplicates, 0);
    }

    void kinds_choose_the_times()
    {
        const QDate day(2026, 11, 14);
        // Out of a night shift in the morning, a day's work, and in again for the night.
        const QList<PunchDay> night = group_punches(
            {punch("5", day, "06:05", Kind::Out), punch("5", day, "19:55", Kind::In)}, 2);
        QCOMPARE(night.size(), 1);
        // The kinds win over the order of the clock, so the check-in is later than the check-out.
        // With no neighbouring date to join, the day stays as it is and its one problem mentions
        // night work.
        QCOMPARE(night[0].check_in, QStringLiteral("19:55"));
        QCOMPARE(night[0].check_out, QStringLiteral("06:05"));
        QCOMPARE(night[0].problems.size(), 1);
        QVERIFY(night[0].problems[0].contains(QStringLiteral("شب‌کاری")));

        // A lunch break out and in between the day's in and out.
        const QList<PunchDay> lunch =
            group_punches({punch("5", day, "08:00", Kind::In), punch("5", day, "12:00", Kind::Out),
                           punch("5", day, "12:30", Kind::In), punch("5", day, "16:00", Kind::Out),
                           punch("5", day, "16:30", Kind::Unknown)},
                          2);
        QCOMPARE(lunch[0].check_in, QStringLiteral("08:00"));
        // The first "in" and the last "out" make the day. The break between them is passed over,
        // and the later punch of unknown kind at 16:30 does not move the check-out.
        QCOMPARE(lunch[0].check_out, QStringLiteral("16:00"));
        QVERIFY(lunch[0].problems.isEmpty());

        // A single punch known to be an "out" fills the check-out, unlike one of unknown kind,
        // which fills the check-in.
        const QList<PunchDay> only_out = group_punches({punch("5", day, "16:00", Kind::Out)}, 2);
        QCOMPARE(only_out[0].check_in, QString());
        QCOMPARE(only_out[0].check_out, QStringLiteral("16:00"));
        QCOMPARE(only_out[0].problems.size(), 1);
    }

    // A night shift across midnight is joined by the kinds: the last "in" of a date and the
    // first "out" of the next make one overnight day; the next date keeps its other punches,
    // and a date left without any has no day. Without kinds nothing is joined.
    void kinds_join_a_night_across_midnight()
    {
        const QDate day(2026, 11, 14);
        const QDate next(2026, 11, 15);
        const QDate after(2026, 11, 16);
        const QList<PunchDay> days = group_punches(
            {punch("5", day, "19:55", Kind::In), punch("5", next, "04:10", Kind::Out),
             punch("5", next, "08:00", Kind::In), punch("5", next, "16:00", Kind::Out),
             punch("6", next, "20:00", Kind::In), punch("6", after, "06:00", Kind::Out)},
            2);
        // Person 5 gets 19:55 to 04:10 and then 08:00 to 16:00. Person 6 gets 20:00 to 06:00,
        // which uses up the only punch of the 16th, so that date makes no fourth day.
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[0].date, day);
        QCOMPARE((QStringList{days[0].check_in, days[0].check_out}),
                 QStringList({"19:55", "04:10"}));
        QVERIFY(days[0].overnight && days[0].problems.isEmpty());
        QCOMPARE(days[1].date, next);
        QCOMPARE((QStringList{days[1].check_in, days[1].check_out}),
                 QStringList({"08:00", "16:00"}));
        QVERIFY(!days[1].overnight);
        QCOMPARE(days[2].person, QStringLiteral("6"));
        // A joined night carries the date of its "in"; its check-out belongs to the following
        // date, which only the overnight flag tells.
        QCOMPARE(days[2].date, next);
        QCOMPARE(days[2].check_out, QStringLiteral("06:00"));
        QVERIFY(days[2].overnight);

        // Two dates apart, or an "out" that is not the next date's first punch: no night.
        const QList<PunchDay> apart = group_punches(
            {punch("5", day, "19:55", Kind::In), punch("5", after, "04:10", Kind::Out)}, 2);
        // The 15th lies between the two punches, so each date keeps its own day and the first one
        // reports a problem.
        QCOMPARE(apart.size(), 2);
        QVERIFY(!apart[0].overnight && !apart[0].problems.isEmpty());
        const QList<PunchDay> unknown =
            group_punches({punch("5", day, "19:55"), punch("5", next, "04:10")}, 2);
        QCOMPARE(unknown.size(), 2);
        QVERIFY(!unknown[0].overnight);
    }
};

// This main creates no application object, so a test added here can't use anything that needs one,
// such as an event loop.
QTEST_APPLESS_MAIN(PunchFileTest)
#include "test_punch_file.moc"
