/*
 * Drives the punch import window through its widgets and checks what it previews, says and stores.
 * A typical test writes a small punch file, queues its path in the recorder, clicks to choose and
 * preview it, compares the preview cells, then saves and reads the attendance rows back with SQL.
 * The order matters: the recorder needs a file name or an answer before the click that asks for
 * it, and a save needs a preview that still matches the settings. The tests work on the folder and
 * recorder inherited from the base fixture and refer to people by the ids add_people gives them.
 */
#include "calculations/jalali_date.h"
#include "database/month_lock_repository.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "ui/attendance_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/named_widget.h"
#include "ui/punch_import_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ali Ahmadi (code 100), Reza Bahrami (101), Sara Karimi (102) active, Omid Zand (103) not;
// ids 1 to 4. Working hours 08:00 to 16:00.
void add_people(const TestProgramFolder& folder)
{
    // No id is given, so the table must be empty here: the tests rely on the ids following the
    // order of these rows, 1 for Ali to 4 for Omid.
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active)"
                   " VALUES ('100', 'Ali', 'Ahmadi', 1), ('101', 'Reza', 'Bahrami', 1),"
                   " ('102', 'Sara', 'Karimi', 1), ('103', 'Omid', 'Zand', 0)");
    // Every expected delay, early leave and overtime is measured against these hours. A check-in
    // at 08:20 gives a delay of 20, and a check-out at 16:10 gives an overtime of 10.
    folder.execute("INSERT INTO work_settings (work_start, work_end) VALUES ('08:00', '16:00')");
}

// A person's record of a date as "status in out in_method out_method delay early work
// overtime note", "-" for null; "none" when there is no record.
QString record(const TestProgramFolder& folder, int person, const QString& date)
{
    // The date is compared as stored text, so callers pass it in ISO form, such as 2026-11-14, and
    // not as the Jalali date the windows show.
    const Rows rows = folder.query(
        "SELECT status, check_in, check_out, check_in_method, check_out_method, delay_minutes,"
        " early_leave_minutes, work_minutes, overtime_minutes, note FROM attendance"
        " WHERE personnel_id = ? AND attendance_date = ?",
        {person, date});
    // Tells a person who was left out from one stored as absent, whose row exists and starts with
    // "absent".
    if (rows.isEmpty())
        return "none";
    QStringList values;
    for (int i = 0; i < rows[0].count(); ++i)
        values.append(rows[0].is_null(i) ? QStringLiteral("-") : rows[0].value(i).toString());
    // The note comes last and is stored as an empty string when there is none, not as null. That
    // is why many expected texts end in a space: "present 07:58 16:10 automatic automatic 0 0 492
    // 10 ".
    return values.join(u' ');
}

// Counts the edit trail. The tests compare the count before and after a second import to show that
// unchanged days leave no trace there.
int history_rows(const TestProgramFolder& folder)
{
    return folder.scalar("SELECT COUNT(*) FROM attendance_history").toInt();
}

// Gives a preview row as display texts, in the order the expectations use: date, number, name,
// check-in, check-out, delay, early leave, work, overtime, outcome, remarks. Tests that take part
// of a row with mid() depend on this order.
QStringList preview_row(const PunchImportForm& form, int row)
{
    // Reads the model behind the table rather than the view, so a cell counts whether or not it is
    // scrolled into sight.
    const QAbstractItemModel* model = widget<QTableView>(form, "preview_table")->model();
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// The device's own export: number, date and time, verification, in (0) or out (1), ...
const char* const kTabFile =
    "  100\t2026-11-14 07:58:03\t1\t0\t1\t0\r\n"
    "  100\t2026-11-14 07:59:10\t1\t0\t1\t0\r\n"  // a second touch: a repeat
    "  100\t2026-11-14 16:10:00\t1\t1\t1\t0\r\n"
    "  101\t2026-11-14 08:20:00\t1\t0\t1\t0\r\n"
    "  101\t2026-11-14 15:30:00\t1\t1\t1\t0\r\n"
    "  103\t2026-11-14 08:00:00\t1\t0\t1\t0\r\n"  // not active
    "  999\t2026-11-14 08:00:00\t1\t0\t1\t0\r\n"  // nobody
    "  100\t2026-11-15 08:00:00\t1\t0\t1\t0\r\n"
    "  100\t2026-11-15 16:00:00\t1\t1\t1\t0\r\n"
    "  102\t2026-11-15 08:05:00\t1\t0\t1\t0\r\n"   // one punch only
    "  101\t2026-11-31 08:00:00\t1\t0\t1\t0\r\n"   // no such day
    "  101\t2026-11-15 25:10:00\t1\t0\t1\t0\r\n";  // no such time

}  // namespace

// Each private slot is a test run by Qt Test; a slot ending in _data supplies the rows for the
// test of the same name. The helpers stay outside the slots section so that they are not run as
// tests.
class PunchImportFormTest : public TestFixture
{
    Q_OBJECT

public:
    PunchImportFormTest() : TestFixture(QDate(2026, 11, 20)) {}

private:
    // Lives as long as the test object, so a path stays readable when a second window in the same
    // test opens it again. The folder is deleted with the object.
    QTemporaryDir dir;

    // Overwrites a file of the same name, which lets the rows of a data-driven test reuse one
    // name. The file is closed when the function returns, so its bytes are on disk before the
    // window reads them.
    QString write_file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // Stops the whole run, because no test means anything without its input. QVERIFY would not
        // compile here: it returns without a value, and this function must return a path.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the punch file");
        return path;
    }

    // Chooses the file through the window's button and previews it.
    void open_and_preview(PunchImportForm& form, const QString& path)
    {
        // Queued first, since the click on the next line asks for a file at once and takes this
        // path as the answer.
        recorder->file_names.append(path);
        QTest::mouseClick(widget<QPushButton>(form, "choose_file_button"), Qt::LeftButton);
        QTest::mouseClick(widget<QPushButton>(form, "preview_button"), Qt::LeftButton);
    }

    // Confirms and stores the current preview. The answer is queued after the check of the button,
    // so a disabled button leaves no unused answer behind for a later question.
    void save(PunchImportForm& form)
    {
        QVERIFY(widget<QPushButton>(form, "save_button")->isEnabled());
        recorder->answers.append(true);
        QTest::mouseClick(widget<QPushButton>(form, "save_button"), Qt::LeftButton);
    }

private Q_SLOTS:
    // On a Friday (the rest day) and an official holiday nobody without punches becomes absent;
    // the punched hours are work on a day off, with no delay, early leave or overtime.
    void days_off_take_no_absences()
    {
        add_people(*folder);
        folder->execute("INSERT INTO official_holidays (holiday_date, name, kind)"
                        " VALUES ('2026-11-16', 'تعطیل اعلامی', 'declared')");
        PunchImportForm form;
        // The punches lie outside the usual day on purpose. On a working day 09:00 would be a
        // delay of 60 and 13:30 an early leave of 150; here both must be 0.
        open_and_preview(form,
                         write_file("days off.dat", "  100\t2026-11-13 09:00:00\t1\t0\t1\t0\r\n"
                                                    "  100\t2026-11-13 13:30:00\t1\t1\t1\t0\r\n"
                                                    "  101\t2026-11-16 07:00:00\t1\t0\t1\t0\r\n"
                                                    "  101\t2026-11-16 12:00:00\t1\t1\t1\t0\r\n"));
        save(form);
        // 09:00 to 13:30 is 270 minutes and 07:00 to 12:00 is 300. The same numbers must turn up
        // below as holiday work.
        QCOMPARE(record(*folder, 1, "2026-11-13"),
                 QStringLiteral("present 09:00 13:30 automatic automatic 0 0 270 0 "));
        QCOMPARE(record(*folder, 2, "2026-11-16"),
                 QStringLiteral("present 07:00 12:00 automatic automatic 0 0 300 0 "));
        // The inner query sorts by id, because group_concat by itself promises no order. The
        // Friday is expected to be stored before the holiday.
        QCOMPARE(folder
                     ->scalar("SELECT group_concat(holiday_work_minutes) FROM"
                              " (SELECT holiday_work_minutes FROM attendance ORDER BY id)")
                     .toString(),
                 QStringLiteral("270,300"));
        QCOMPARE(folder->scalar("SELECT count(*) FROM attendance WHERE status = 'absent'").toInt(),
                 0);
    }

    // A night pour from the device: "in" in the evening, "out" the next morning. The night is
    // stored on the date of its check-in as a night shift, with its night minutes.
    void a_night_across_midnight_is_one_night_shift()
    {
        add_people(*folder);
        PunchImportForm form;
        // The steps of open_and_preview are spelled out here, because the kind column has to be
        // set between choosing the file and previewing it. Column 3, counted from 0, holds the 0
        // or 1 for in or out.
        recorder->file_names.append(write_file("night.dat",
                                               "  100\t2026-11-17 20:00:00\t1\t0\t1\t0\r\n"
                                               "  100\t2026-11-18 04:30:00\t1\t1\t1\t0\r\n"
                                               "  101\t2026-11-17 08:00:00\t1\t0\t1\t0\r\n"
                                               "  101\t2026-11-17 16:00:00\t1\t1\t1\t0\r\n"));
        QTest::mouseClick(widget<QPushButton>(form, "choose_file_button"), Qt::LeftButton);
        // A file without a header: the clerk names the column of the punch's kind.
        widget<QComboBox>(form, "kind_column_combo")
            ->setCurrentIndex(widget<QComboBox>(form, "kind_column_combo")->findData(3));
        QTest::mouseClick(widget<QPushButton>(form, "preview_button"), Qt::LeftButton);
        // Both times stand in one row under the date of the check-in, although the check-out was
        // punched on the next date.
        QCOMPARE(preview_row(form, 0).mid(0, 5),
                 QStringList({"1405/08/26", "100", "Ali Ahmadi", "20:00", "04:30"}));
        // An empty remark means that the evening punch was not taken for a day without a
        // check-out.
        QCOMPARE(preview_row(form, 0).last(), QString());
        save(form);
        // 20:00 to 04:30 is 510 minutes: 240 before midnight and 270 after. The 390 night minutes
        // equal the stretch from 22:00 to 04:30.
        QCOMPARE(field_texts(folder
                                 ->query("SELECT attendance_date, status, check_in, check_out,"
                                         " work_minutes, night_shift, night_minutes"
                                         " FROM attendance WHERE personnel_id = 1")
                                 .first()),
                 QStringList({"2026-11-17", "present", "20:00", "04:30", "510", "1", "390"}));
        // Nobody may have a record on the 18th, not even an absence: the morning punch belongs to
        // the 17th and must not open a day of its own.
        QCOMPARE(
            folder->scalar("SELECT count(*) FROM attendance WHERE attendance_date = '2026-11-18'")
                .toInt(),
            0);
    }

    // Follows one file all the way: the guessed mapping, the counts, the preview, a declined and a
    // confirmed save, the stored rows, and the day sheet that shows them.
    void imports_a_device_file_into_the_day_sheets()
    {
        add_people(*folder);
        PunchImportForm form;
        open_and_preview(form, write_file("attlog.dat", kTabFile));
        // Choosing and previewing must raise no message, even though the file has faulty lines:
        // these are reported inside the window. On failure the recorded texts are printed.
        QVERIFY2(recorder->empty(), qPrintable(said(*recorder).join('\n')));

        // The mapping guessed from the file: number, then date and time in one column.
        const punch_file::Mapping m = form.mapping();
        QCOMPARE(m.separator, QLatin1Char('\t'));
        QVERIFY(!m.header_row);
        QCOMPARE(m.person_column, 0);
        QCOMPARE(m.date_column, 1);
        QCOMPARE(m.time_column, 1);
        QCOMPARE(widget<QLabel>(form, "encoding_label")->text(), QStringLiteral("کدگذاری: UTF-8"));
        // The last column of the sample shows how the line is understood under the current
        // mapping: Jalali date, time and person. 2026-11-14 is 1405/08/23.
        QCOMPARE(widget<QTableWidget>(form, "sample_table")
                     ->item(0, widget<QTableWidget>(form, "sample_table")->columnCount() - 1)
                     ->text(),
                 QStringLiteral("1405/08/23  07:58  شخص 100"));

        // Five people counts the unknown 999 and the inactive 103. The five problems are the two
        // unreadable lines and the three refused rows: 103, 999, and 102 with a single punch.
        QCOMPARE(widget<QLabel>(form, "summary_label")->text(),
                 QStringLiteral(
                     "سطرها: 12    روزها: 2    پرسنل: 5    مشکلات: 5    ثبت تکراری نادیده: 1"));
        // Only lines that cannot be read are listed here; problems with a person or a day appear
        // as remarks in the preview. Line numbers count from 1.
        QCOMPARE(widget<QListWidget>(form, "line_problems_list")->count(), 2);
        QCOMPARE(widget<QListWidget>(form, "line_problems_list")->item(0)->text(),
                 QStringLiteral("سطر 11: تاریخ نامعتبر: «2026-11-31»"));
        QCOMPARE(widget<QListWidget>(form, "line_problems_list")->item(1)->text(),
                 QStringLiteral("سطر 12: ساعت نامعتبر: «25:10:00»"));
        // One row for each person and date with a readable punch: four on the 14th and two on the
        // 15th. Reza has none on the 15th, as both his lines for that day are faulty.
        QCOMPARE(widget<QTableView>(form, "preview_table")->model()->rowCount(), 6);
        // The touch at 07:59 is dropped as a repeat, so the day runs from 07:58 to 16:10, which is
        // 492 minutes, 10 of them after 16:00. The remark tells the clerk about the dropped punch.
        QCOMPARE(preview_row(form, 0),
                 QStringList({"1405/08/23", "100", "Ali Ahmadi", "07:58", "16:10", "0", "0", "492",
                              "10", "ثبت می‌شود", "1 ثبت تکراری نادیده گرفته شد."}));
        QCOMPARE(preview_row(form, 1),
                 QStringList({"1405/08/23", "101", "Reza Bahrami", "08:20", "15:30", "20", "30",
                              "430", "0", "ثبت می‌شود", ""}));
        // Omid is refused for two reasons, and the remark gives both, one after the other. The
        // overtime cell stays blank.
        QCOMPARE(preview_row(form, 2).mid(8),
                 QStringList({"", "ثبت نمی‌شود",
                              "این شخص فعال نیست. فقط یک ثبت؛ خروج ثبت نشده است."}));
        // The number is shown as the file has it, with an empty name, so the clerk can see whom
        // the device meant.
        QCOMPARE(preview_row(form, 3).mid(1, 2), QStringList({"999", ""}));
        QCOMPARE(preview_row(form, 3).last(),
                 QStringLiteral("شخصی با این شماره پیدا نشد. فقط یک ثبت؛ خروج ثبت نشده است."));
        QCOMPARE(preview_row(form, 5).mid(0, 3), QStringList({"1405/08/24", "102", "Sara Karimi"}));
        QCOMPARE(preview_row(form, 5).last(), QStringLiteral("فقط یک ثبت؛ خروج ثبت نشده است."));

        // Nothing is stored before the clerk confirms.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 0);
        // Declining the confirmation must leave the table empty.
        recorder->answers.append(false);
        QTest::mouseClick(widget<QPushButton>(form, "save_button"), Qt::LeftButton);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 0);
        // Drops the messages of the declined attempt, so that the count below covers the confirmed
        // save alone: the question first, then the result.
        recorder->clear();

        save(form);
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[0].title, QStringLiteral("تأیید ذخیره"));
        QCOMPARE(recorder->last().title, QStringLiteral("ورود اطلاعات دستگاه حضور و غیاب"));
        // Five rows are written for four good preview rows less none refused: Ali and Reza on the
        // 14th, Ali on the 15th, and the absences of Sara on the 14th and Reza on the 15th.
        QCOMPARE(recorder->last().text,
                 QStringLiteral(
                     "روزهای ذخیره‌شده: 2\nردیف‌های ثبت‌شده: 5\n"
                     "ردیف‌های بدون تغییر: 0\nمشکلات: 5"));
        QCOMPARE(record(*folder, 1, "2026-11-14"),
                 QStringLiteral("present 07:58 16:10 automatic automatic 0 0 492 10 "));
        QCOMPARE(record(*folder, 2, "2026-11-14"),
                 QStringLiteral("present 08:20 15:30 automatic automatic 20 30 430 0 "));
        // Without punches and without a record: absent, as the day sheet's save makes it.
        QCOMPARE(record(*folder, 3, "2026-11-14"),
                 QStringLiteral("absent - - automatic automatic 0 0 0 0 "));
        // An inactive person gets no absence either, so Omid has no record at all.
        QCOMPARE(record(*folder, 4, "2026-11-14"), QStringLiteral("none"));
        QCOMPARE(record(*folder, 1, "2026-11-15"),
                 QStringLiteral("present 08:00 16:00 automatic automatic 0 0 480 0 "));
        // His lines for this day could not be read, so he counts as a person without punches and
        // becomes absent, unlike Sara below, whose single punch was read but refused.
        QCOMPARE(record(*folder, 2, "2026-11-15"),
                 QStringLiteral("absent - - automatic automatic 0 0 0 0 "));
        // A refused day is the clerk's to settle: no record, not even an absence.
        QCOMPARE(record(*folder, 3, "2026-11-15"), QStringLiteral("none"));
        // The preview is read again and now shows the stored days as they are.
        QCOMPARE(preview_row(form, 0)[PunchImportUI::kOutcome], QStringLiteral("بدون تغییر"));

        // The day sheet shows the imported times as registered automatically.
        AttendanceForm attendance;
        // The same day as 2026-11-14, given in the calendar the day sheet uses.
        widget<JalaliDateEdit>(attendance, "attendance_date")->show_date(JalaliDate(1405, 8, 23));
        QTest::mouseClick(widget<QPushButton>(attendance, "load_button"), Qt::LeftButton);
        QCOMPARE(widget<QTableWidget>(attendance, "attendance_table")
                     ->item(0, AttendanceUI::kName)
                     ->text(),
                 QStringLiteral("Ali Ahmadi"));
        QCOMPARE(widget<QTableWidget>(attendance, "attendance_table")
                     ->item(0, AttendanceUI::kMethod)
                     ->text(),
                 QStringLiteral("خودکار"));
        QCOMPARE(widget<QTableWidget>(attendance, "attendance_table")
                     ->item(0, AttendanceUI::kCheckOut)
                     ->text(),
                 QStringLiteral("16:10"));
    }

    // Times typed by hand stay unless the clerk asks otherwise; a second import of the same
    // file changes nothing, not even the edit trail.
    void keeps_hand_typed_times_and_imports_once()
    {
        add_people(*folder);
        // Reza's day typed by hand with a note; Sara absent as an untouched sheet saves her.
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                        " check_out, check_in_method, check_out_method, delay_minutes,"
                        " early_leave_minutes, work_minutes, overtime_minutes, note) VALUES"
                        " (2, '2026-11-14', 'present', '08:00', NULL, 'manual', 'manual',"
                        "  0, 0, 0, 0, 'site visit'),"
                        " (3, '2026-11-14', 'absent', NULL, NULL, 'manual', 'manual',"
                        "  0, 0, 0, 0, '')");
        // Neither a header nor a kind column this time: the first punch of a day is taken as the
        // check-in and the last as the check-out.
        const QByteArray file = "101\t2026-11-14 08:20\n101\t2026-11-14 15:30\n"
                                "102\t2026-11-14 08:00\n102\t2026-11-14 16:30\n";
        const QString path = write_file("punches.txt", file);

        PunchImportForm form;
        open_and_preview(form, path);
        // Each time is settled on its own. The typed 08:00 wins over the punched 08:20 and is
        // marked as typed by hand, while the missing check-out is filled from the file.
        QCOMPARE(preview_row(form, 0).mid(3, 2), QStringList({"08:00 (دستی)", "15:30"}));
        save(form);
        // The minutes are worked out from the merged times: 08:00 to 15:30 is 450 with no delay,
        // and leaving 30 minutes before 16:00 is early leave. Each time keeps its own method, and
        // the note survives.
        QCOMPARE(record(*folder, 2, "2026-11-14"),
                 QStringLiteral("present 08:00 15:30 manual automatic 0 30 450 0 site visit"));
        // An absence has no time to keep: the punches replace it.
        QCOMPARE(record(*folder, 3, "2026-11-14"),
                 QStringLiteral("present 08:00 16:30 automatic automatic 0 0 510 30 "));
        // Taken after the first import, as the mark that the second one must not move.
        const int trail = history_rows(*folder);
        const int records = folder->scalar("SELECT COUNT(*) FROM attendance").toInt();

        // The same file again.
        PunchImportForm again;
        open_and_preview(again, path);
        QCOMPARE(preview_row(again, 0)[PunchImportUI::kOutcome], QStringLiteral("بدون تغییر"));
        recorder->clear();
        save(again);
        // The day still counts as stored although no row was written; both people are reported as
        // unchanged.
        QCOMPARE(recorder->last().text,
                 QStringLiteral(
                     "روزهای ذخیره‌شده: 1\nردیف‌های ثبت‌شده: 0\n"
                     "ردیف‌های بدون تغییر: 2\nمشکلات: 0"));
        QCOMPARE(history_rows(*folder), trail);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), records);

        // Asked to, the import replaces the hand-typed check-in; the note stays.
        widget<QCheckBox>(again, "replace_manual_check")->setChecked(true);
        QVERIFY(!widget<QPushButton>(again, "save_button")
                     ->isEnabled());  // the preview shown no longer applies
        // The changed option made the old preview out of date, so a new one is needed before the
        // save button can be used again.
        QTest::mouseClick(widget<QPushButton>(again, "preview_button"), Qt::LeftButton);
        save(again);
        // With the punched 08:20 in place the day has a delay of 20 and 430 minutes of work, and
        // both times now count as automatic.
        QCOMPARE(record(*folder, 2, "2026-11-14"),
                 QStringLiteral("present 08:20 15:30 automatic automatic 20 30 430 0 site visit"));
    }

    // A comma-separated export with a header, Jalali dates, Windows-1256 names, the punch kind
    // and the device's own numbers; the mapping is remembered for the next import.
    void reads_a_csv_export_with_kinds_and_device_numbers()
    {
        add_people(*folder);
        // The device number has leading zeros and differs from the personnel code 100, so a match
        // shows which of the two was used.
        folder->execute("UPDATE personnel SET device_number = '0007' WHERE id = 1");
        QStringEncoder to_1256("windows-1256");
        // The code page has the Arabic yeh only; Persian Windows writes the Persian one as it.
        const QByteArray file =
            to_1256(QStringLiteral(
                        "No,Name,Time,State\r\n"
                        "0007,علی احمدی,1405/08/23 06:10,C/Out\r\n"  // the end of the night before
                        "0007,علی احمدی,1405/08/23 08:02,C/In\r\n"
                        "0007,علی احمدی,1405/08/23 12:00,C/Out\r\n"
                        "0007,علی احمدی,1405/08/23 12:40,C/In\r\n"
                        "0007,علی احمدی,1405/08/23 16:00,C/Out\r\n")
                        .replace(QChar(0x06CC), QChar(0x064A)));
        const QString path = write_file("export.csv", file);

        PunchImportForm form;
        open_and_preview(form, path);
        QCOMPARE(widget<QLabel>(form, "encoding_label")->text(),
                 QStringLiteral("کدگذاری: Windows-1256"));
        // Columns count from 0: the third holds date and time, the fourth the kind. The year 1405
        // marks the dates as Jalali.
        const punch_file::Mapping m = form.mapping();
        QCOMPARE(m.separator, QLatin1Char(','));
        QVERIFY(m.header_row);
        QCOMPARE(m.date_column, 2);
        QCOMPARE(m.kind_column, 3);
        QCOMPARE(m.calendar, punch_file::Calendar::Jalali);
        // The expected name has the Persian yeh while the file holds the Arabic one, so this also
        // checks that the letter is turned back on reading.
        QCOMPARE(widget<QTableWidget>(form, "sample_table")->item(1, 1)->text(),
                 QStringLiteral("علی احمدی"));
        // Matched by personnel code, 0007 is nobody.
        QCOMPARE(preview_row(form, 0).last(), QStringLiteral("شخصی با این شماره پیدا نشد."));
        // The second choice matches people by device number. The preview must be made again, since
        // the rows shown were matched by personnel code.
        widget<QComboBox>(form, "match_combo")->setCurrentIndex(1);
        QTest::mouseClick(widget<QPushButton>(form, "preview_button"), Qt::LeftButton);
        QCOMPARE(preview_row(form, 0).mid(1, 5),
                 QStringList({"0007", "Ali Ahmadi", "08:02", "16:00", "2"}));
        save(form);
        // The leading check-out at 06:10 is left aside, and the day runs from the first check-in
        // to the last check-out: 08:02 to 16:00 is 478 minutes. The 40 minutes away at noon are
        // not taken off.
        QCOMPARE(record(*folder, 1, "2026-11-14"),
                 QStringLiteral("present 08:02 16:00 automatic automatic 2 0 478 0 "));

        // A new window on a file of the same shape starts from that mapping and match.
        PunchImportForm next;
        // The file is chosen but not previewed: the remembered settings must be in place as soon
        // as it is open.
        recorder->file_names.append(path);
        QTest::mouseClick(widget<QPushButton>(next, "choose_file_button"), Qt::LeftButton);
        QCOMPARE(widget<QComboBox>(next, "match_combo")->currentIndex(), 1);
        QVERIFY(next.mapping() == m);
    }

    void refuses_files_that_hold_no_punches_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("فایل خالی است.");
        // The length is given because the text contains zero bytes; without it the array would end
        // at the first one and hold 15 bytes of plain text. The 20 bytes include the zero that
        // ends the literal.
        QTest::newRow("binary") << QByteArray("SQLite format 3\0\0\0\0", 20)
                                << QStringLiteral(
                                       "فایل انتخاب‌شده متنی نیست.");
    }
    void refuses_files_that_hold_no_punches()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        PunchImportForm form;
        recorder->file_names.append(write_file("bad.dat", bytes));
        QTest::mouseClick(widget<QPushButton>(form, "choose_file_button"), Qt::LeftButton);
        // Exactly one warning is expected, and the file must not get as far as a preview.
        expect_one_message(*recorder, dialogs::Kind::Warning, QStringLiteral("هشدار"), warning);
        QVERIFY(!widget<QPushButton>(form, "preview_button")->isEnabled());
        QVERIFY(!widget<QPushButton>(form, "save_button")->isEnabled());
    }

    void skips_the_dates_of_a_closed_month()
    {
        add_people(*folder);
        // The month runs from 2026-10-23 to 2026-11-21, so the 14th lies inside it and the 22nd is
        // the first day after it. One file thus holds a refused and an accepted day.
        month_lock_repository::close_month(
            {1405, 8, QStringLiteral("آبان 1405"), "2026-10-23", "2026-11-21"});
        PunchImportForm form;
        open_and_preview(form, write_file("closed.txt", "100\t2026-11-14 08:00\n"
                                                        "100\t2026-11-14 16:00\n"
                                                        "100\t2026-11-22 08:00\n"
                                                        "100\t2026-11-22 16:00\n"));
        // Built by the repository itself, so the test checks that the window passes on the same
        // wording without repeating it here.
        const QString refusal = month_lock_repository::closed_text(QStringLiteral("آبان 1405"));
        QCOMPARE(preview_row(form, 0)[PunchImportUI::kOutcome],
                 QStringLiteral("ثبت نمی‌شود"));
        QCOMPARE(preview_row(form, 0).last(), refusal);
        QCOMPARE(preview_row(form, 1)[PunchImportUI::kOutcome],
                 QStringLiteral("ثبت می‌شود"));
        recorder->clear();
        save(form);
        // The first message after the clear is the confirmation: the clerk is told of the closed
        // month before agreeing to the save.
        QVERIFY(recorder->messages[0].text.contains(QStringLiteral("آبان 1405")));
        // The result ends with the dates that were not stored, each with its reason, while the
        // open day is saved all the same.
        QVERIFY(recorder->last().text.endsWith(
            QStringLiteral("روزهای ذخیره‌نشده:\n1405/08/23: ") + refusal));
        QCOMPARE(record(*folder, 1, "2026-11-14"), QStringLiteral("none"));
        QCOMPARE(record(*folder, 1, "2026-11-22"),
                 QStringLiteral("present 08:00 16:00 automatic automatic 0 0 480 0 "));
    }
};

// Creates a full QApplication, which the widgets need. The moc output is included below because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(PunchImportFormTest)
#include "test_punch_import_form.moc"
