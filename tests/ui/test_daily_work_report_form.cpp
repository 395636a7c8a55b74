/*
 * Drives the daily work report form through its real widgets and checks the result from outside:
 * panel texts, recorded dialogs, rows in the database, and the Excel and PDF files. Before each
 * test a fixture prepares a program folder and sample people are added; a test then stores a plan
 * and only afterwards builds the form, because the form loads its day while being constructed.
 * Helpers find the widgets by object name and flatten panels, stored rows and messages into
 * strings that can be compared at once. The dialog recorder is shared state in both directions:
 * tests queue answers and file names in it beforehand and read the messages from it afterwards.
 */
#include "calculations/app_clock.h"
#include "database/daily_work_report_repository.h"
#include "database/database_error.h"
#include "database/month_lock_repository.h"
#include "database/work_plan_repository.h"
#include "program/temporary_prints.h"
#include "records/stored_date.h"
#include "reports/daily_work_report_pdf.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/font_folder.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/shown_layout.h"
#include "support/widget_actions.h"
#include "support/xlsx_dump.h"
#include "ui/daily_work_report_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

// Receives the documents handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Emptied by init() before every test, so a size checked in a test counts only what that test
    // opened.
    QList<QUrl> urls;
public Q_SLOTS:
    // Has to be a slot with exactly this name: QDesktopServices looks the method up by the string
    // "open" given in initTestCase(). The print test registers a name that does not exist to make
    // opening fail.
    void open(const QUrl& url) { urls.append(url); }
};

namespace {

using work_plan_repository::GroupRecord;
using Panel = daily_work_report_ui::GroupPanel;

// The day handed to the fixture and the one the form is expected to open on. It must stay inside
// the range 2026-08-23 to 2026-09-22 that the closed-month test locks.
const QDate kToday(2026, 9, 4);
// The same day as kToday in the stored text form; the two must be changed together.
const QString kDate = QStringLiteral("2026-09-04");
const JalaliDate kTodayJalali = JalaliDate::from_gregorian(kToday);
// No test stores a plan for this day. The test that needs a second day with a plan takes kToday
// plus two, so that this one stays empty.
const JalaliDate kEmptyDay = JalaliDate::from_gregorian(kToday.addDays(1));

// Persons 1 to 4: Ali (supervisor, سرپرست کارگاه), Reza (بنا), Sara (no position), Hadi
// (supervisor, بنا). Areas 1 and 2: بلوک B, بلوک A.
void add_people(const TestProgramFolder& folder)
{
    // The personnel rows refer to these positions by number, so the order matters: بنا becomes 1
    // and سرپرست کارگاه becomes 2.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('سرپرست کارگاه')");
    // The tests name people by the ids 1 to 4 that follow from this insertion order; a new person
    // belongs at the end. Sara's NULL position covers the case where a name is shown without
    // brackets after it.
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 2), ('101', 'Reza', 'Bahrami', 1, 0, 1),"
                   " ('102', 'Sara', 'Karimi', 1, 0, NULL), ('103', 'Hadi', 'Jafari', 1, 1, 1)");
    // B is inserted before A on purpose of the checks below: ids 1 and 2 would give B, A, while
    // the panels are expected to show A, B, so an ordering by id would be noticed.
    folder.execute("INSERT INTO work_areas (area_name) VALUES ('بلوک B'), ('بلوک A')");
}

// Group 1: Ali with Reza and Sara in both areas; group 2: Hadi alone, nothing else.
const QList<GroupRecord> kPlan{GroupRecord{1, 1, "بتن ریزی", {2, 3}, {1, 2}},
                               GroupRecord{2, 4, "", {}, {}}};

// Each entry is one panel's four labels joined as plan_line() does it, captions included. The
// second one shows that a group without members, areas or work keeps its captions with nothing
// after them. The same strings are expected in the stored report rows, since a save keeps the
// label texts with their captions.
const QStringList kPlanLines{
    "سرپرست: Ali Ahmadi (سرپرست کارگاه) | اعضا: Reza Bahrami (بنا)، Sara Karimi"
    " | ناحیههای فعالیت: بلوک A، بلوک B | شرح کار: بتن ریزی",
    "سرپرست: Hadi Jafari (بنا) | اعضا:  | ناحیههای فعالیت:  | شرح کار: "};

// The group panels now shown, in their order, each found by the object names of its parts.
QList<Panel> panels(const DailyWorkReportForm& form)
{
    // The pointers belong to the form and are good only while it keeps these widgets, so tests
    // call this again after a reload or a change of date instead of holding on to a panel.
    QList<Panel> list;
    const auto* container = widget<QWidget>(form, "groups_container");
    // Only direct children count, in the order they were added to the container. A removed panel
    // that is still a child of the container would be found too, so an empty result means the old
    // frames are really gone from it, not merely hidden.
    for (QFrame* frame : container->findChildren<QFrame*>(QStringLiteral("group_frame"),
                                                          Qt::FindDirectChildrenOnly)) {
        Panel panel;
        panel.frame = frame;
        panel.supervisor = widget<QLabel>(*frame, "supervisor");
        panel.members = widget<QLabel>(*frame, "members");
        panel.areas = widget<QLabel>(*frame, "areas");
        panel.work = widget<QLabel>(*frame, "work");
        panel.status = widget<QComboBox>(*frame, "status");
        panel.progress = widget<QSpinBox>(*frame, "progress");
        panel.problems = widget<QTextEdit>(*frame, "problems");
        panel.description = widget<QTextEdit>(*frame, "description");
        list.append(panel);
    }
    return list;
}

QString plan_line(const Panel& panel)
{
    // The separator must stay the same as the one in the SQL of stored(), or kPlanLines could not
    // serve for both the panels and the database.
    return QStringList{panel.supervisor->text(), panel.members->text(), panel.areas->text(),
                       panel.work->text()}
        .join(QStringLiteral(" | "));
}

QStringList plan_lines(const DailyWorkReportForm& form)
{
    QStringList lines;
    for (const Panel& panel : panels(form))
        lines.append(plan_line(panel));
    return lines;
}

// What each panel holds: status, progress, problems and description.
QStringList entries(const DailyWorkReportForm& form)
{
    // Progress is read as a bare number without the % suffix, and the texts are taken untrimmed.
    // An untouched panel therefore reads "انجام شد | 0 |  | ", with the two empty texts still
    // leaving their separators.
    QStringList lines;
    for (const Panel& panel : panels(form))
        lines.append(QStringList{panel.status->currentText(),
                                 QString::number(panel.progress->value()),
                                 panel.problems->toPlainText(), panel.description->toPlainText()}
                         .join(QStringLiteral(" | ")));
    return lines;
}

// The status is an index into the combo box: 0 انجام شد, 1 در حال انجام, 2 انجام نشد, 3 متوقف شد.
// Calling it with 0, 0 and two empty texts puts a panel back to the state of a group that has no
// report.
void fill(const Panel& panel, int status, int progress, const QString& problems,
          const QString& description)
{
    panel.status->setCurrentIndex(status);
    panel.progress->setValue(progress);
    panel.problems->setPlainText(problems);
    panel.description->setPlainText(description);
}

void click(QPushButton* button)
{
    // The event is delivered to the button itself, so most tests can click without showing the
    // form first.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Written as said() gives a message: kind, title and text. The same question is expected from a
// refresh and from a change of date.
const QString kDiscardQuestion = QStringLiteral("question | گزارش کار روزانه | تغییرات ذخیره نشده "
                                                "این گزارش از بین می‌رود. "
                                                "ادامه می‌دهید؟");

// The stored report: its header, then its group rows in order, as an independent reader sees them.
QStringList stored(const TestProgramFolder& folder)
{
    QStringList lines;
    // quote() keeps an SQL NULL apart from an empty text: the first reads NULL, the second ''. A
    // plain select would let a save that writes NULL pass as one that writes an empty text.
    for (const Row& row :
         folder.query("SELECT id, work_plan_id, report_date, quote(general_description)"
                      " FROM daily_work_reports ORDER BY id"))
        lines.append(QStringLiteral("R ") + field_texts(row).join(u' '));
    // Joining with || gives NULL as soon as one of the four columns is NULL, so a missing name,
    // member, area or work text cannot slip through as an empty one. The rows come by id, which is
    // the order in which they were inserted.
    for (const Row& row : folder.query("SELECT report_id, work_group_id, supervisor_name || ' | ' "
                                       "|| members || ' | ' || areas"
                                       " || ' | ' || work_description, status, progress_percent, "
                                       "quote(problems), quote(description)"
                                       " FROM daily_work_report_groups ORDER BY id"))
        lines.append(QStringLiteral("G ") + field_texts(row).join(QStringLiteral(" ; ")));
    return lines;
}

// Ordered by group number, so index 0 is the first group whatever its id is. Storing the plan
// again gives the groups new ids, so call this after the last change of the plan.
QStringList group_ids(const TestProgramFolder& folder)
{
    QStringList ids;
    for (const Row& row : folder.query("SELECT id FROM work_groups ORDER BY group_number"))
        ids.append(row.value(0).toString());
    return ids;
}

QStringList print_files()
{
    // The temporary folder is shared with everything else on the machine and may already hold such
    // files. Tests therefore compare this list with one taken beforehand and do not expect it to
    // be empty.
    return QDir::temp().entryList({temporary_prints::name_filter()}, QDir::Files);
}

// One text for every action on a day without a plan; the title in front of it is that of the
// action, which is how the tests tell the warnings apart.
const QString kNoPlan = QStringLiteral("برای این تاریخ پلن کاری وجود ندارد.");

}  // namespace

// Qt Test runs init() before each test slot and before each row of a data-driven one, so tests do
// not build on each other's rows and may use fixed ids such as report 1 or person 2. The folder
// and the dialog recorder used throughout come from the base class.
class DailyWorkReportFormTest : public TestFixture
{
    Q_OBJECT

public:
    DailyWorkReportFormTest() : TestFixture(kToday) {}

private:
    // Registered by address as the handler for file links, so it has to live until
    // cleanupTestCase() removes the registration.
    UrlCatcher catcher;
    // One folder for the whole run, not emptied between tests. File names should differ from test
    // to test; the rows of the hostile text test write over the same two files.
    QTemporaryDir out;

    // Replaces the plan of kDate as a whole. A second call with the same groups still gives them
    // new ids, which the test of a plan saved again depends on. Call it before constructing the
    // form that is to show it.
    void store_plan(const QList<GroupRecord>& groups = kPlan)
    {
        work_plan_repository::replace_work_plan(kDate, groups);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode moves the standard writable locations for settings and data to test
        // directories, so a run does not touch those of the user.
        QStandardPaths::setTestModeEnabled(true);
        // From here on a file link opened through QDesktopServices ends up in the catcher, and no
        // PDF viewer starts during the run.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    // Hides the fixture's own init(), so that one has to be called explicitly, and first: the
    // people are inserted into the folder it sets up.
    void init()
    {
        TestFixture::init();
        add_people(*folder);
        catcher.urls.clear();
    }

    void opens_with_the_plan_of_today()
    {
        store_plan();
        // Constructing the form is enough to load the day; nothing is shown or clicked before the
        // checks below.
        DailyWorkReportForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("گزارش کار روزانه پروژه"));
        QCOMPARE(form.size(), QSize(1000, 700));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(form.report_date(), kDate);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                 QStringLiteral("تعداد افراد فعال: 4 نفر"));
        QCOMPARE(plan_lines(form), kPlanLines);
        // The form hands out the database ids of its groups, not their group numbers, in the order
        // of its panels.
        QCOMPARE(form.group_ids()[0], group_ids(*folder)[0].toLongLong());
        // Without a stored report each panel starts at the first status, zero progress and empty
        // texts.
        QCOMPARE(entries(form), QStringList(2, QStringLiteral("انجام شد | 0 |  | ")));
        QVERIFY(recorder->empty());

        const Panel panel = panels(form)[1];
        QCOMPARE(panel.frame->parentWidget(), widget<QWidget>(form, "groups_container"));
        // panels() goes by child order, the screen by layout order. Finding the second panel at
        // layout index 1 ties the two together and shows that nothing else sits in front of the
        // panels.
        QCOMPARE(widget<QVBoxLayout>(form, "groups_layout")->indexOf(panel.frame), 1);
        QCOMPARE(panel.frame->findChild<QLabel*>("group_title")->text(), QStringLiteral("گروه 2"));
        QCOMPARE(combo_texts(panel.status),
                 QStringList({"انجام شد", "در حال انجام", "انجام نشد", "متوقف شد"}));
        QCOMPARE(panel.progress->minimum(), 0);
        QCOMPARE(panel.progress->maximum(), 100);
        QCOMPARE(panel.progress->suffix(), QStringLiteral(" %"));
        QVERIFY(panel.work->wordWrap());
        QVERIFY(!panel.supervisor->wordWrap());
        QCOMPARE(panel.problems->placeholderText(), QStringLiteral("مشکلات یا موانع اجرای کار..."));
        QCOMPARE(panel.problems->maximumHeight(), 45);
        QCOMPARE(panel.description->placeholderText(),
                 QStringLiteral("توضیحات تکمیلی اجرای گروه..."));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->placeholderText(),
                 QStringLiteral("توضیحات کلی مدیر پروژه درباره فعالیتهای امروز..."));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->maximumHeight(), 70);
        QVERIFY(widget<QScrollArea>(form, "groups_scroll")->widgetResizable());
        QStringList buttons;
        // The order here is that of this list, so the comparison covers the captions only and says
        // nothing about where the buttons sit in the window.
        for (QPushButton* button :
             {widget<QPushButton>(form, "save_button"), widget<QPushButton>(form, "refresh_button"),
              widget<QPushButton>(form, "print_button"), widget<QPushButton>(form, "pdf_button"),
              widget<QPushButton>(form, "excel_button"), widget<QPushButton>(form, "close_button"),
              widget<QPushButton>(form, "delete_button")})
            buttons.append(button->text());
        QCOMPARE(buttons, QStringList({"ذخیره گزارش", "بازخوانی", "چاپ", "PDF", "Excel", "بستن",
                                       "حذف گزارش"}));
    }

    void opened_from_the_reports_menu_and_reused()
    {
        store_plan();
        MainWindow main;
        QVERIFY(widget<QAction>(main, "daily_work_report_action")->isEnabled());
        widget<QAction>(main, "daily_work_report_action")->trigger();
        auto* first = qobject_cast<DailyWorkReportForm*>(main.daily_work_report_window.data());
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &main);
        // The form is a child of the main window and still a window of its own, so it is owned by
        // the main window without being embedded in it.
        QVERIFY(first->isWindow());
        QVERIFY(first->isVisible());
        // Index 2 and 30 are away from the defaults, so a form that was built again or reloaded
        // would show up as "انجام شد | 0" further down.
        fill(panels(*first)[0], 2, 30, "unsaved", "");

        // Shown again as it was left, not reloaded.
        first->close();
        // Closing must hide the form and not destroy it; the pointer is used again right after
        // this. It also asks nothing about the unsaved entries, since they are kept, as the empty
        // recorder at the end confirms.
        QVERIFY(!first->isVisible());
        widget<QAction>(main, "daily_work_report_action")->trigger();
        QCOMPARE(main.daily_work_report_window.data(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(entries(*first).first(), QStringLiteral("انجام نشد | 30 | unsaved | "));
        QVERIFY(recorder->empty());
    }

    // The number shown is the count of different supervisors plus, for each group, its members
    // other than that group's own supervisor. A member is counted again in every further group.
    void count_of_active_personnel_data()
    {
        QTest::addColumn<QList<GroupRecord>>("groups");
        QTest::addColumn<QString>("count");
        // Members 2, 3 and 4 make three, and Ali, who leads both groups, adds one: 4.
        QTest::newRow("members per group, supervisors once")
            << QList<GroupRecord>{{1, 1, "", {2, 3}, {}}, {2, 1, "", {4}, {}}} << "4";
        // No members at all and the same supervisor three times: 1, not 3.
        QTest::newRow("groups without members share one supervisor")
            << QList<GroupRecord>{{1, 4, "", {}, {}}, {2, 4, "", {}, {}}, {3, 4, "", {}, {}}}
            << "1";
        // Reza is in both groups and Ali is a member of the second, which makes three members; the
        // supervisors Ali and Hadi add two: 5. Ali counts both as leader and as member because the
        // second group is not his own.
        QTest::newRow("a member of two groups counts twice")
            << QList<GroupRecord>{{1, 1, "", {2}, {}}, {2, 4, "", {2, 1}, {}}} << "5";
        // A plan that exists but has no groups gives 0 and no panels, which is a different case
        // from a day without a plan.
        QTest::newRow("a plan without groups") << QList<GroupRecord>{} << "0";
    }

    void count_of_active_personnel()
    {
        QFETCH(QList<GroupRecord>, groups);
        QFETCH(QString, count);
        store_plan(groups);
        DailyWorkReportForm form;
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                 QStringLiteral("تعداد افراد فعال: ") + count + QStringLiteral(" نفر"));
        // Also holds for the row without groups, where the form must have no panel at all.
        QCOMPARE(panels(form).size(), groups.size());
    }

    void day_without_plan_clears_and_every_action_warns()
    {
        store_plan();
        DailyWorkReportForm form;
        form.show();
        widget<QTextEdit>(form, "general_description")->setPlainText("typed");
        recorder->answers = {true};  // the typed text may go
        // Runs the whole path of a date change: the question about the typed text, the clearing of
        // the old day, then the notice that the new day has no plan.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kEmptyDay));
        QVERIFY(panels(form).isEmpty());
        // The layout has to be completely empty, with no spacer or leftover item, or panels added
        // later would start at a higher index.
        QCOMPARE(widget<QVBoxLayout>(form, "groups_layout")->count(), 0);
        QVERIFY(widget<QWidget>(form, "groups_container")
                    ->findChildren<QFrame*>("group_frame")
                    .isEmpty());
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(), QString());
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                 QStringLiteral("تعداد افراد فعال: 0 نفر"));

        // Answers are queued for dialogs that must not appear. If an action got past its check for
        // a plan, it would use one up and write a file, which the checks below would notice.
        recorder->file_names = {out.filePath("never.xlsx"), out.filePath("never.pdf")};
        recorder->print_answers = {true};
        for (QPushButton* button :
             {widget<QPushButton>(form, "save_button"), widget<QPushButton>(form, "excel_button"),
              widget<QPushButton>(form, "pdf_button"), widget<QPushButton>(form, "print_button")})
            click(button);
        // The first two messages come from picking the date, the other four from the buttons in
        // the order they were clicked, each with its own title.
        QCOMPARE(
            said(*recorder),
            QStringList({kDiscardQuestion,
                         "information | پلن کاری | برای تاریخ انتخاب شده پلن کاری ثبت نشده است.",
                         "warning | ذخیره گزارش | " + kNoPlan, "warning | Excel | " + kNoPlan,
                         "warning | PDF | " + kNoPlan, "warning | چاپ | " + kNoPlan}));
        QCOMPARE(recorder->file_names.size(), 2);  // no save dialog was shown
        QVERIFY(catcher.urls.isEmpty());
        QVERIFY(stored(*folder).isEmpty());

        // Back on the day with a plan, its panels return.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kTodayJalali));
        QCOMPARE(plan_lines(form), kPlanLines);
    }

    void save_then_update_and_reload()
    {
        store_plan();
        DailyWorkReportForm form;
        const qint64 plan_id = folder->scalar("SELECT id FROM work_plans").toLongLong();
        // Blanks and line ends are put around one text, and the other consists of nothing else, to
        // show both results of trimming: the bare words, and an empty text.
        fill(panels(form)[0], 1, 40, "  کمبود سیمان\n", " \n \t ");
        fill(panels(form)[1], 0, 0, "", "");
        widget<QTextEdit>(form, "general_description")->setPlainText("\n روز پرکار \n");
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | گزارش روزانه | گزارش روزانه با موفقیت ثبت شد."}));
        const QStringList first = stored(*folder);
        const QStringList ids = group_ids(*folder);
        // Texts are stored trimmed, and an empty one as '' and not as NULL. The group rows carry
        // the label texts of the plan as shown, so the report keeps its own copy of them.
        QCOMPARE(first, QStringList({QStringLiteral("R 1 %1 2026-09-04 'روز پرکار'").arg(plan_id),
                                     "G 1 ; " + ids[0] + " ; " + kPlanLines[0] +
                                         " ; در حال انجام ; 40 ; 'کمبود سیمان' ; ''",
                                     "G 1 ; " + ids[1] + " ; " + kPlanLines[1] +
                                         " ; انجام شد ; 0 ; '' ; ''"}));
        // The panels stay as they were.
        QCOMPARE(entries(form).first(),
                 QStringLiteral("در حال انجام | 40 |   کمبود سیمان\n |  \n \t "));

        recorder->clear();
        // Only the second panel and the general description change here, so the last stored row
        // shows the edit, while the row count further down shows that saving again adds nothing.
        fill(panels(form)[1], 3, 100, "", "تمام");
        widget<QTextEdit>(form, "general_description")->clear();
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | گزارش روزانه | گزارش روزانه با موفقیت ویرایش شد."}));
        // Still report 1: the second save edits the existing header, which is also why the message
        // now speaks of editing. Clearing the description stores an empty text over the old one.
        QCOMPARE(stored(*folder).first(), QStringLiteral("R 1 %1 2026-09-04 ''").arg(plan_id));
        QCOMPARE(stored(*folder).last(),
                 "G 1 ; " + ids[1] + " ; " + kPlanLines[1] + " ; متوقف شد ; 100 ; '' ; 'تمام'");
        // One header and two group rows, as after the first save.
        QCOMPARE(stored(*folder).size(), 3);

        // A reload shows the saved values (trimmed) again, once the user lets the edits go.
        fill(panels(form)[0], 0, 0, "lost", "lost");
        recorder->clear();
        recorder->answers = {true};
        click(widget<QPushButton>(form, "refresh_button"));
        QCOMPARE(said(*recorder), QStringList({kDiscardQuestion}));
        QCOMPARE(entries(form),
                 QStringList({"در حال انجام | 40 | کمبود سیمان | ", "متوقف شد | 100 |  | تمام"}));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(), QString());
    }

    void stored_values_applied_to_the_panels()
    {
        store_plan();
        const QStringList ids = group_ids(*folder);
        // Written straight into the table because the form itself does not produce such rows: a
        // save stores empty texts, not NULL, and one of the four statuses. Plan 1 is the one just
        // stored in the new folder.
        folder->execute(
            "INSERT INTO daily_work_reports (work_plan_id, report_date, general_description)"
            " VALUES (1, ?, NULL)",
            {kDate});
        // Group 1: a status that is none of the four, null progress and texts; a row of a
        // group that is not in the plan; then group 2 twice, the first row counting last.
        folder->execute("INSERT INTO daily_work_report_groups (report_id, work_group_id, status,"
                        " progress_percent, problems, description) VALUES"
                        " (1, ?, 'انجام شده', NULL, NULL, NULL), (1, 999, 'متوقف شد', 7, 'x', 'y'),"
                        " (1, ?, 'متوقف شد', 20, 'a', 'b'), (1, ?, ' انجام نشد', 30, 'c', 'd')",
                        {ids[0], ids[1], ids[1]});
        DailyWorkReportForm form;
        // Moves the first panel off its default status, so that the reload has to set it back.
        // Without this, a reload that leaves the combo box alone when it meets an unknown status
        // would look the same.
        fill(panels(form)[0], 1, 0, "", "");
        recorder->answers = {true};
        click(widget<QPushButton>(form, "refresh_button"));
        // Group 1 has an unknown status and falls back to the first entry, with NULL progress read
        // as 0. Group 2 keeps متوقف شد from its first row, because the leading blank makes the
        // second row's status match no entry, while 30, c and d come from that second row. The row
        // for group 999 reaches no panel.
        QCOMPARE(entries(form), QStringList({"انجام شد | 0 |  | ", "متوقف شد | 30 | c | d"}));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(), QString());
        QCOMPARE(said(*recorder), QStringList({kDiscardQuestion}));
    }

    // The plan saved again (new group ids) keeps the day's report: the panels show what was
    // reported, and the next save updates the rows of the new groups.
    void report_follows_a_plan_saved_again()
    {
        store_plan();
        {
            // The form lives only in this block, so the one built later has to take everything
            // from the database and not from panels still on screen.
            DailyWorkReportForm form;
            fill(panels(form)[0], 2, 60, "old", "old");
            widget<QTextEdit>(form, "general_description")->setPlainText("day text");
            click(widget<QPushButton>(form, "save_button"));
        }
        store_plan();  // the same groups under new ids
        const QStringList ids = group_ids(*folder);
        const qint64 new_plan = folder->scalar("SELECT id FROM work_plans").toLongLong();

        recorder->clear();
        DailyWorkReportForm form;
        // The new first group shows what was reported for the old one although its id differs, and
        // the second shows the defaults with which it was saved.
        QCOMPARE(entries(form), QStringList({"انجام نشد | 60 | old | old", "انجام شد | 0 |  | "}));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(),
                 QStringLiteral("day text"));
        fill(panels(form)[1], 1, 10, "new", "");
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | گزارش روزانه | گزارش روزانه با موفقیت ویرایش شد."}));
        // Still report 1, now pointing to the new plan and the new group ids. The row of the first
        // group was not touched in the form and must come through the save unchanged.
        QCOMPARE(
            stored(*folder),
            QStringList(
                {QStringLiteral("R 1 %1 2026-09-04 'day text'").arg(new_plan),
                 "G 1 ; " + ids[0] + " ; " + kPlanLines[0] + " ; انجام نشد ; 60 ; 'old' ; 'old'",
                 "G 1 ; " + ids[1] + " ; " + kPlanLines[1] + " ; در حال انجام ; 10 ; 'new' ; ''"}));
    }

    // A window left open while the plan is saved again elsewhere refuses to save, export or
    // print its panels, and changes nothing; after a refresh it works again.
    void stale_panels_are_refused()
    {
        store_plan();
        // Supplies a usable font, so that a PDF or print action that wrongly went ahead would
        // succeed and be noticed, and not stop for want of a font.
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        DailyWorkReportForm form;
        fill(panels(form)[0], 1, 40, "p", "");
        click(widget<QPushButton>(form, "save_button"));
        const QStringList saved = stored(*folder);
        // Changes the plan behind the open form: one group with another supervisor and other work
        // takes the place of the two whose panels are still shown.
        work_plan_repository::replace_work_plan(kDate, {GroupRecord{1, 4, "other crew", {2}, {}}},
                                                {2});
        // Taken after the change, because storing the plan already altered the report rows.
        // Comparing with the earlier state would blame the refused actions for that.
        const QStringList after_plan_change = stored(*folder);
        QVERIFY(after_plan_change != saved);  // the report followed the new plan

        recorder->clear();
        recorder->file_names = {out.filePath("never.xlsx"), out.filePath("never.pdf")};
        recorder->print_answers = {true};
        for (QPushButton* button :
             {widget<QPushButton>(form, "save_button"), widget<QPushButton>(form, "excel_button"),
              widget<QPushButton>(form, "pdf_button"), widget<QPushButton>(form, "print_button")})
            click(button);
        const QString refusal =
            QStringLiteral("warning | گزارش کار روزانه | پلن این تاریخ پس از بارگذاری"
                           " تغییر کرده است. ابتدا بازخوانی کنید.");
        // All four actions give the same warning under the form's own title, unlike the case of a
        // missing plan, where each uses its own.
        QCOMPARE(said(*recorder), QStringList(4, refusal));
        QCOMPARE(recorder->file_names.size(), 2);  // no save dialog was shown
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(stored(*folder), after_plan_change);

        // The store refuses too, should another program change the plan between the window's
        // look-up and its write.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            daily_work_report_repository::update_full_daily_report(
                1, "x", {}, folder->scalar("SELECT id FROM work_plans").toLongLong() + 1));
        QCOMPARE(stored(*folder), after_plan_change);

        recorder->clear();
        click(
            widget<QPushButton>(form, "refresh_button"));  // the entries were saved: nothing to ask
        QCOMPARE(plan_lines(form).size(), 1);
        // The remaining group shows 40 and "p", which were reported before its crew changed: the
        // entries stay with the day's report.
        QCOMPARE(entries(form), QStringList({"در حال انجام | 40 | p | "}));
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | گزارش روزانه | گزارش روزانه با موفقیت ویرایش شد."}));
    }

    // Entries not yet saved are dropped on a date pick or a refresh only when the user says
    // so; No keeps the panels and the field on their day.
    void unsaved_entries_are_asked_about()
    {
        store_plan();
        DailyWorkReportForm form;
        form.show();
        const QString question = kDiscardQuestion;
        // Nothing typed: no question.
        click(widget<QPushButton>(form, "refresh_button"));
        QVERIFY(recorder->empty());

        // The smallest possible edit, progress alone with status and texts at their defaults, must
        // already count as unsaved.
        fill(panels(form)[1], 0, 15, "", "");
        click(widget<QPushButton>(form, "refresh_button"));  // unanswered: No
        QCOMPARE(said(*recorder), QStringList({question}));
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QCOMPARE(entries(form)[1], QStringLiteral("انجام شد | 15 |  | "));

        recorder->clear();
        // The result says that the picking itself worked, not that the form accepted the day. The
        // refusal shows in report_date(), which is back on the old day.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kEmptyDay));  // No again
        QCOMPARE(said(*recorder), QStringList({question}));
        QCOMPARE(form.report_date(), kDate);
        QCOMPARE(entries(form)[1], QStringLiteral("انجام شد | 15 |  | "));

        // The general description alone counts too; Yes drops the entries.
        fill(panels(form)[1], 0, 0, "", "");
        // Undoing the edit by hand is enough. What counts is whether the panels differ from what
        // was loaded or saved last, not whether they were ever touched.
        QVERIFY(!form.has_unsaved_entries());
        widget<QTextEdit>(form, "general_description")->setPlainText("typed");
        recorder->clear();
        recorder->answers = {true};
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kEmptyDay));
        // The order matters: the question has to come before the day changes, and the notice about
        // the missing plan belongs to the new day.
        QCOMPARE(
            said(*recorder),
            QStringList({question,
                         "information | پلن کاری | برای تاریخ انتخاب شده پلن کاری ثبت نشده است."}));
        QVERIFY(panels(form).isEmpty());

        // Saved entries are not unsaved.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kTodayJalali));
        fill(panels(form)[0], 3, 5, "x", "");
        click(widget<QPushButton>(form, "save_button"));
        recorder->clear();
        click(widget<QPushButton>(form, "refresh_button"));
        // A save makes the present entries the new reference, so a refresh right after it has
        // nothing to ask.
        QVERIFY(recorder->empty());
        QCOMPARE(entries(form)[0], QStringLiteral("متوقف شد | 5 | x | "));
    }

    // One window going from day to day (more panels, fewer, none, a saved report, entries
    // dropped after the question) shows each day exactly as a window opened on it: the same
    // widgets in the same places with the same texts and entries, and nothing the user did in
    // a text box (text, undo history, zoom) left over.
    void every_day_shows_as_in_a_new_window()
    {
        store_plan();
        const JalaliDate other_day = JalaliDate::from_gregorian(kToday.addDays(2));
        // Three groups against the two of today, so that going back and forth makes the form both
        // add and remove panels. The group numbers 3 to 5 also make the titles differ from those
        // of today.
        work_plan_repository::replace_work_plan(stored_date::text(kToday.addDays(2)),
                                                {GroupRecord{3, 4, "قالب بندی", {1}, {2}},
                                                 GroupRecord{4, 1, "", {2, 3}, {}},
                                                 GroupRecord{5, 4, "آرماتور بندی", {}, {1}}});
        // Builds a new form for the same day and compares the used one with it. A check that fails
        // in here returns only from the lambda; Qt Test still records the failure, but the test
        // itself runs on.
        const auto same_as_new_window = [](DailyWorkReportForm& form, const JalaliDate& day) {
            DailyWorkReportForm fresh;
            fresh.show();
            // A new form is already on today. For another day it is taken there by a pick, which
            // raises no question because nothing has been typed in it.
            if (day != kTodayJalali)
                QVERIFY(pick_date(widget<JalaliDateEdit>(fresh, "report_date"), day));
            // Layout changes are posted as events, and handling them can post more. Positions are
            // compared only after two rounds, so that both forms have settled.
            QApplication::processEvents();
            QApplication::processEvents();
            QCOMPARE(shown_layout(widget<QVBoxLayout>(form, "groups_layout")),
                     shown_layout(widget<QVBoxLayout>(fresh, "groups_layout")));
            // The tab order is compared as well, because it depends on the order in which widgets
            // were added and can differ even when everything looks the same.
            QCOMPARE(tab_chain(&form), tab_chain(&fresh));
        };
        DailyWorkReportForm form;
        form.show();
        QApplication::processEvents();

        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), other_day));
        QApplication::processEvents();
        same_as_new_window(form, other_day);
        // Saved right away, so the next change of day asks nothing, and the return to this day has
        // a stored report to show.
        fill(panels(form)[2], 2, 30, "کمبود مصالح", "");
        click(widget<QPushButton>(form, "save_button"));
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kTodayJalali));
        QApplication::processEvents();
        same_as_new_window(form, kTodayJalali);
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), other_day));
        QApplication::processEvents();
        same_as_new_window(form, other_day);

        // Typed, zoomed and then dropped: the boxes are as new, and the focus is gone from them.
        const Panel first = panels(form)[0];
        const Panel second = panels(form)[1];
        form.activateWindow();
        first.problems->setFocus();
        // Real key strokes and not setPlainText(), because typing builds up the undo history that
        // must be gone afterwards.
        QTest::keyClicks(first.problems, QStringLiteral("typed"));
        first.description->zoomIn(4);
        first.progress->setValue(40);
        QTest::keyClicks(second.description, QStringLiteral("scrolled"));
        // Six line breaks push the last word below the visible part of the box, so there is a
        // scroll position that a reload could leave behind.
        for (int line = 0; line < 6; ++line)
            QTest::keyClick(second.description, Qt::Key_Return);
        QTest::keyClicks(second.description, QStringLiteral("far"));
        // Guards the test itself: if the box had not scrolled, the later comparison would prove
        // nothing about the scroll position.
        QVERIFY(second.description->verticalScrollBar()->value() > 0);
        // Reloaded from the keyboard's place in a text box (a click on the button would take
        // the focus first).
        second.description->setFocus();
        QCOMPARE(form.focusWidget(), second.description);
        recorder->clear();
        recorder->answers = {true};
        form.refresh();
        QCOMPARE(said(*recorder), QStringList({kDiscardQuestion}));
        // Also satisfied when nothing in the form has the focus, since no frame is an ancestor of
        // a null widget.
        for (const Panel& shown : panels(form))
            QVERIFY(!shown.frame->isAncestorOf(form.focusWidget()));
        QApplication::processEvents();
        same_as_new_window(form, other_day);

        recorder->answers = {true};
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kEmptyDay));
        QVERIFY(panels(form).isEmpty());
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"), kTodayJalali));
        QApplication::processEvents();
        same_as_new_window(form, kTodayJalali);
    }

    // People and areas deleted since the plan was saved are named by their ids in the panels
    // and both exports, and are not counted as at work.
    void deleted_records_are_named_and_not_counted()
    {
        // Ali is listed as a member of the group he leads, and Sara is in both groups. Members
        // other than the own supervisor make 2 + 1, the supervisors Ali and Hadi add 2: the 5
        // expected below.
        store_plan({GroupRecord{1, 1, "walls", {2, 3, 1}, {1, 2}}, GroupRecord{2, 4, "", {3}, {}}});
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        {
            DailyWorkReportForm form;  // Reza, Sara and Hadi; Ali once, as supervisor
            QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                     QStringLiteral("تعداد افراد فعال: 5 نفر"));
        }
        // Takes away Sara and Hadi, so the second group is left without any known person. Of those
        // counted before, only Ali as supervisor and Reza as member remain, which gives 2.
        folder->execute("DELETE FROM personnel WHERE id IN (3, 4)");
        folder->execute("DELETE FROM work_areas WHERE id = 1");
        DailyWorkReportForm form;
        // The plan lists the members as 2, 3, 1. The panel puts the one without a name first and
        // then the others by name, and the areas follow the same order.
        QCOMPARE(
            plan_lines(form),
            QStringList(
                {"سرپرست: Ali Ahmadi (سرپرست کارگاه) | اعضا: پرسنل شماره 3، Ali Ahmadi"
                 " (سرپرست کارگاه)، Reza Bahrami (بنا) | ناحیههای فعالیت: ناحیه شماره 1،"
                 " بلوک A | شرح کار: walls",
                 "سرپرست: پرسنل شماره 4 | اعضا: پرسنل شماره 3 | ناحیههای فعالیت:  | شرح کار: "}));
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                 QStringLiteral("تعداد افراد فعال: 2 نفر"));

        const QString xlsx = out.filePath("deleted.xlsx");
        const QString pdf = out.filePath("deleted.pdf");
        recorder->file_names = {xlsx, pdf};
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        const QJsonObject sheet = first_sheet(xlsx);
        // Rows 7 and 8 hold the two groups. The cells contain the bare values, without the
        // captions that the panel labels put in front.
        QCOMPARE(cell(sheet, "B8")["value"].toString(), QStringLiteral("پرسنل شماره 4"));
        QCOMPARE(cell(sheet, "C8")["value"].toString(), QStringLiteral("پرسنل شماره 3"));
        QCOMPARE(cell(sheet, "D7")["value"].toString(), QStringLiteral("ناحیه شماره 1، بلوک A"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | Excel | فایل Excel با موفقیت ایجاد شد.",
                              "information | PDF | فایل PDF با موفقیت ایجاد شد."}));
    }

    void plan_deleted_after_loading()
    {
        store_plan();
        DailyWorkReportForm form;
        // The panels are still on screen and filled. The actions must look the plan up again and
        // not conclude from the panels that there is one.
        work_plan_repository::delete_work_plan(
            folder->scalar("SELECT id FROM work_plans").toLongLong());
        recorder->file_names = {out.filePath("never.xlsx"), out.filePath("never.pdf")};
        recorder->print_answers = {true};
        for (QPushButton* button :
             {widget<QPushButton>(form, "save_button"), widget<QPushButton>(form, "excel_button"),
              widget<QPushButton>(form, "pdf_button"), widget<QPushButton>(form, "print_button")})
            click(button);
        // A plan that is gone gives the no-plan warning of each action, not the shared one about a
        // plan that has changed.
        QCOMPARE(said(*recorder),
                 QStringList({"warning | ذخیره گزارش | " + kNoPlan, "warning | Excel | " + kNoPlan,
                              "warning | PDF | " + kNoPlan, "warning | چاپ | " + kNoPlan}));
        QVERIFY(stored(*folder).isEmpty());
        QVERIFY(catcher.urls.isEmpty());
    }

    void delete_asks_first()
    {
        store_plan();
        DailyWorkReportForm form;
        // Without a stored report the user is told so at once and is not asked to confirm
        // anything.
        click(widget<QPushButton>(form, "delete_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"warning | حذف گزارش | برای این تاریخ گزارشی ثبت نشده است."}));

        fill(panels(form)[0], 1, 50, "p", "d");
        click(widget<QPushButton>(form, "save_button"));
        const QStringList saved = stored(*folder);
        recorder->clear();
        click(widget<QPushButton>(form, "delete_button"));  // unanswered: No
        const QString question =
            QStringLiteral("question | حذف گزارش | آیا از حذف گزارش روزانه این تاریخ اطمینان دارید؟"
                           "\n\nتمام اطلاعات گزارش گروهها نیز حذف خواهد شد.");
        QCOMPARE(said(*recorder), QStringList({question}));
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QCOMPARE(stored(*folder), saved);
        QCOMPARE(panels(form).size(), 2);

        recorder->clear();
        recorder->answers = {true};
        click(widget<QPushButton>(form, "delete_button"));
        QCOMPARE(
            said(*recorder),
            QStringList({question, "information | حذف گزارش | گزارش روزانه با موفقیت حذف شد."}));
        // Both the header and its group rows have to be gone, since stored() lists the two tables
        // independently.
        QVERIFY(stored(*folder).isEmpty());
        QCOMPARE(folder->scalar("SELECT count(*) FROM work_groups").toInt(), 2);  // the plan stays
        // The plan's groups come back as new panels, so a save afterwards stores them.
        QCOMPARE(entries(form), QStringList(2, QStringLiteral("انجام شد | 0 |  | ")));
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(),
                 QStringLiteral("تعداد افراد فعال: 4 نفر"));
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | گزارش روزانه | گزارش روزانه با موفقیت ثبت شد."}));
        // Two rows show that the save after the deletion found both groups in the new panels.
        QCOMPARE(folder->scalar("SELECT count(*) FROM daily_work_report_groups").toInt(), 2);
    }

    // In a closed month neither a save nor a delete goes through: each refusal is a warning
    // under the action's own title, and the panels keep what the user entered.
    void a_closed_month_refuses_save_and_delete_and_keeps_the_panels()
    {
        store_plan();
        DailyWorkReportForm form;
        fill(panels(form)[0], 1, 50, "p", "d");
        click(widget<QPushButton>(form, "save_button"));
        const QStringList saved = stored(*folder);
        // Closed only after the first save, which would otherwise be refused as well and leave no
        // report to protect. The range given includes the day of the report.
        month_lock_repository::close_month({1405, 6, QStringLiteral("شهریور 1405"),
                                            QStringLiteral("2026-08-23"),
                                            QStringLiteral("2026-09-22")});
        const QString refusal =
            QStringLiteral("ماه شهریور 1405 بسته شده است. برای تغییر، ابتدا آن را باز کنید.");

        fill(panels(form)[1], 3, 100, "دیر رسید", "تمام");
        widget<QTextEdit>(form, "general_description")->setPlainText("روز بسته");
        // Copied before the refused actions, so the comparison afterwards is with what was typed
        // and not with what is stored.
        const QStringList entered = entries(form);
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        expect_one_message(*recorder, dialogs::Kind::Warning, QStringLiteral("ذخیره گزارش"),
                           refusal);
        QCOMPARE(stored(*folder), saved);
        QCOMPARE(entries(form), entered);
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(),
                 QStringLiteral("روز بسته"));

        recorder->clear();
        recorder->answers = {true};
        click(widget<QPushButton>(form, "delete_button"));
        // The lock is reported only after the user has confirmed: first the question, then the
        // warning.
        QCOMPARE(said(*recorder).size(), 2);
        QCOMPARE(said(*recorder).last(), QStringLiteral("warning | حذف گزارش | ") + refusal);
        QCOMPARE(stored(*folder), saved);
        QCOMPARE(entries(form), entered);
    }

    // The exports read the plan afresh: a panel whose group is gone is left out, unsaved edits
    // are written as they stand, texts trimmed.
    void exports_write_what_the_panels_show()
    {
        store_plan();
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        DailyWorkReportForm form;
        fill(panels(form)[0], 1, 50, " کمبود\n", "");
        fill(panels(form)[1], 3, 5, "", "");
        widget<QTextEdit>(form, "general_description")->setPlainText(" شرح روز ");
        // Only the group row is removed and the plan keeps its id, so the exports are not refused
        // as stale and have to leave out the second panel by themselves.
        folder->execute("DELETE FROM work_groups WHERE group_number = 2");

        const QString xlsx = out.filePath("report.xlsx");
        const QString pdf = out.filePath("report.pdf");
        recorder->file_names = {xlsx, pdf};
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        // An empty file name stands for a cancelled save dialog. The third caption recorded below
        // shows that the dialog did open, while the two messages show that nothing was reported
        // for it.
        recorder->file_names = {QString()};  // cancelled
        click(widget<QPushButton>(form, "excel_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | Excel | فایل Excel با موفقیت ایجاد شد.",
                              "information | PDF | فایل PDF با موفقیت ایجاد شد."}));
        QCOMPARE(recorder->save_captions,
                 QStringList({"ذخیره گزارش Excel", "ذخیره گزارش PDF", "ذخیره گزارش Excel"}));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(recorder->suggested_paths.mid(0, 2),
                 QStringList({QDir(documents).filePath("گزارش کار روزانه.xlsx"),
                              QDir(documents).filePath("گزارش کار روزانه.pdf")}));

        const QJsonObject sheet = first_sheet(xlsx);
        // The single remaining group sits in row 7, directly below the headings; a second one
        // would have made this 8.
        QCOMPARE(sheet["max_row"].toInt(), 7);
        QCOMPARE(cell(sheet, "A1")["value"].toString(), QStringLiteral("گزارش کار روزانه پروژه"));
        QCOMPARE(cell(sheet, "B3")["value"].toString(), kDate);
        QCOMPARE(cell(sheet, "B4")["value"].toString(), QStringLiteral("شرح روز"));
        QStringList row;
        for (const char* column : {"A7", "B7", "C7", "D7", "E7", "F7", "G7", "H7"}) {
            // Numbers come back as JSON doubles and would give an empty string through toString(),
            // so they are turned into text first: 50 becomes "50".
            const QJsonValue value = cell(sheet, column)["value"];
            row.append(value.isDouble() ? QString::number(value.toDouble()) : value.toString());
        }
        // H7 joins both texts in one cell. The problems are trimmed, and the empty description
        // still keeps its caption on the second line.
        QCOMPARE(row, QStringList({"1", "Ali Ahmadi (سرپرست کارگاه)",
                                   "Reza Bahrami (بنا)، Sara Karimi", "بلوک A، بلوک B", "بتن ریزی",
                                   "در حال انجام", "50", "مشکلات: کمبود\nتوضیحات: "}));

        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(document.getAllText(0).text().contains(kDate));
        QVERIFY(document.getAllText(0).text().contains(QStringLiteral("Ali Ahmadi")));
        QVERIFY(!document.getAllText(0).text().contains(QStringLiteral("Hadi")));

        // Save still stores both panels.
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        // Saving works from the panels, so the group missing from the exports is still stored with
        // the report.
        QCOMPARE(folder->scalar("SELECT count(*) FROM daily_work_report_groups").toInt(), 2);
    }

    void print_hands_a_temporary_pdf_to_the_viewer()
    {
        store_plan();
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        DailyWorkReportForm form;
        // Taken before any printing, so files already lying in the temporary folder do not disturb
        // the checks.
        const QStringList before = print_files();

        // No answer is queued at this point, which the recorder treats as a cancelled dialog. No
        // temporary file may remain.
        click(widget<QPushButton>(form, "print_button"));  // the print dialog is cancelled
        QCOMPARE(print_files(), before);
        QVERIFY(catcher.urls.isEmpty());

        recorder->print_answers = {true};
        click(widget<QPushButton>(form, "print_button"));
        QVERIFY(recorder->empty());
        QCOMPARE(catcher.urls.size(), 1);
        const QString path = catcher.urls.first().toLocalFile();
        // Both sides go through QFileInfo so that the two spellings of the temporary folder are
        // brought to the same form before they are compared.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("workforce-print-")),
                 qPrintable(path));
        QVERIFY(path.endsWith(".pdf"));
        QVERIFY(!before.contains(QFileInfo(path).fileName()));
        QVERIFY(print_files().contains(QFileInfo(path).fileName()));
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);  // kept for the viewer
        QVERIFY(document.getAllText(0).text().contains(kDate));
        // Closed before the removal, because some platforms refuse to delete a file that is still
        // open.
        document.close();
        QFile::remove(path);

        // A viewer that cannot be started: the file is removed and the user told.
        QDesktopServices::setUrlHandler("file", &catcher, "no_such_slot");
        recorder->print_answers = {true};
        click(widget<QPushButton>(form, "print_button"));
        // Put back before the checks: a failed check leaves the test at once, and later tests
        // would then run with the broken handler.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        QCOMPARE(said(*recorder),
                 QStringList(
                     {"critical | خطا | برنامه‌ای برای باز کردن فایل "
                      "PDF پیدا نشد."}));
        QCOMPARE(print_files(), before);
    }

    // Every failure shows the critical box with its fixed text, an empty line and the failure's
    // own text, and leaves what was stored as it was.
    void failures_show_their_fixed_texts()
    {
        store_plan();
        DailyWorkReportForm form;
        click(widget<QPushButton>(form, "save_button"));
        const QStringList saved = stored(*folder);

        // No usable PDF font: PDF export and printing fail; the temporary file is removed.
        {
            // Has no font in it and lives only in this block, so the failures after it are not
            // caused by a missing font.
            FontFolder no_fonts;
            const QStringList before = print_files();
            recorder->clear();
            recorder->file_names = {out.filePath("r.pdf")};
            recorder->print_answers = {true};
            click(widget<QPushButton>(form, "pdf_button"));
            click(widget<QPushButton>(form, "print_button"));
            QCOMPARE(
                said(*recorder),
                QStringList(
                    {"critical | خطا | ساخت فایل PDF انجام نشد.\n\nفونت مناسب پیدا نشد.",
                     "critical | خطا | ساخت گزارش برای چاپ انجام نشد.\n\nفونت مناسب پیدا نشد."}));
            QCOMPARE(print_files(), before);
            QVERIFY(!QFile::exists(out.filePath("r.pdf")));
            // The print answer is still unused, so the PDF is made before the print dialog opens,
            // and a failure there spares the user the dialog.
            QCOMPARE(recorder->print_answers.size(), 1);  // no print dialog
        }

        // A path that cannot be written.
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        recorder->clear();
        // The folder "missing" is not created, so neither file can be opened for writing, although
        // a path was chosen.
        recorder->file_names = {out.filePath("missing/r.xlsx"), out.filePath("missing/r.pdf")};
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        QCOMPARE(recorder->messages.size(), 2);
        QVERIFY2(recorder->messages[0].text.startsWith(
                     QStringLiteral("ساخت فایل Excel انجام نشد.\n\nفایل Excel «")),
                 qPrintable(recorder->messages[0].text));
        // The fixed part with its two line ends is 26 characters long, so a longer text means that
        // the reason for the failure really follows. The reason itself is left open because it
        // does not come with a fixed wording here.
        QVERIFY2(
            recorder->messages[1].text.startsWith(QStringLiteral("ساخت فایل PDF انجام نشد.\n\n")) &&
                recorder->messages[1].text.size() > 26,
            qPrintable(recorder->messages[1].text));
        for (const auto& message : recorder->messages)
            QCOMPARE(message.title, QStringLiteral("خطا"));

        // The store refuses the update, then the delete.
        folder->execute("CREATE TRIGGER no_rows BEFORE INSERT ON daily_work_report_groups"
                        " BEGIN SELECT RAISE(ABORT, 'rows refused'); END");
        // Stops the deletion at the report header. The comparison with the saved rows then also
        // shows that no group rows were lost on the way.
        folder->execute("CREATE TRIGGER no_delete BEFORE DELETE ON daily_work_reports"
                        " BEGIN SELECT RAISE(ABORT, 'delete refused'); END");
        fill(panels(form)[0], 2, 90, "x", "y");
        recorder->clear();
        // Meant for the question before the deletion; the save asks nothing and leaves it in the
        // queue.
        recorder->answers = {true};
        click(widget<QPushButton>(form, "save_button"));
        click(widget<QPushButton>(form, "delete_button"));
        QCOMPARE(said(*recorder).first(),
                 QStringLiteral("critical | خطا | ذخیره گزارش انجام نشد.\n\nrows refused"));
        QCOMPARE(said(*recorder).last(),
                 QStringLiteral("critical | خطا | حذف گزارش انجام نشد.\n\ndelete refused"));
        // Updating a report inserts group rows, which is where the first trigger strikes. The old
        // rows must still be there afterwards, so an update has to take effect as a whole or not
        // at all.
        QCOMPARE(stored(*folder), saved);
        QCOMPARE(panels(form).size(), 2);  // nothing cleared
    }

    // A load that fails half way is shown, and a save afterwards cannot write its panels over
    // the stored report.
    void failed_load_blocks_saving()
    {
        store_plan();
        {
            DailyWorkReportForm form;
            fill(panels(form)[0], 1, 70, "kept", "");
            click(widget<QPushButton>(form, "save_button"));
        }
        const QStringList saved = stored(*folder);
        // Renaming the table lets the plan load and makes reading the reported entries fail, which
        // leaves the form with a day that is only partly loaded.
        folder->execute("ALTER TABLE daily_work_report_groups RENAME TO moved");
        recorder->clear();
        DailyWorkReportForm form;
        QCOMPARE(said(*recorder),
                 QStringList({"critical | خطا | no such table: daily_work_report_groups"}));
        // With the table back in place a save would succeed in the database, so the refusal that
        // follows can only come from the form remembering its failed load.
        folder->execute("ALTER TABLE moved RENAME TO daily_work_report_groups");
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder), QStringList({"warning | ذخیره گزارش | پلن کاری این تاریخ کامل "
                                               "بارگذاری نشده است. ابتدا بازخوانی کنید."}));
        QCOMPARE(stored(*folder), saved);
        recorder->clear();
        click(widget<QPushButton>(form, "refresh_button"));
        // A refresh that succeeds lifts the block and brings back the stored entries.
        QCOMPARE(entries(form).first(), QStringLiteral("در حال انجام | 70 | kept | "));
    }

    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }

    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // Together with the group's work description this puts the text into every name the form
        // takes from the database: the area, the person and the work.
        folder->execute("UPDATE work_areas SET area_name = ? WHERE id = 1", {text});
        folder->execute("UPDATE personnel SET last_name = ? WHERE id = 2", {text});
        store_plan({GroupRecord{1, 1, text, {2}, {1}}});
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        DailyWorkReportForm form;
        const QString members = QStringLiteral("Reza ") + text + QStringLiteral(" (بنا)");
        QCOMPARE(panels(form)[0].members->text(), QStringLiteral("اعضا: ") + members);
        // The same text goes into every box the user can type in, so one pass covers both
        // directions.
        fill(panels(form)[0], 0, 100, text, text);
        widget<QTextEdit>(form, "general_description")->setPlainText(text);
        click(widget<QPushButton>(form, "save_button"));
        click(widget<QPushButton>(form, "refresh_button"));
        // Saving trims texts, so a row with blanks at either end would fail here; the texts
        // supplied must not begin or end with them.
        QCOMPARE(entries(form),
                 QStringList({QStringList{"انجام شد", "100", text, text}.join(" | ")}));
        QCOMPARE(widget<QTextEdit>(form, "general_description")->toPlainText(), text);
        // The stored work description is the label text with its caption, while the exported cell
        // further down holds the text alone.
        QCOMPARE(folder->scalar("SELECT work_description FROM daily_work_report_groups").toString(),
                 QStringLiteral("شرح کار: ") + text);

        const QString xlsx = out.filePath("hostile.xlsx");
        const QString pdf = out.filePath("hostile.pdf");
        recorder->file_names = {xlsx, pdf};
        // Comes after the file names are queued, so it must drop the messages only; otherwise both
        // exports would end as cancelled.
        recorder->clear();
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | Excel | فایل Excel با موفقیت ایجاد شد.",
                              "information | PDF | فایل PDF با موفقیت ایجاد شد."}));
        const QJsonObject sheet = first_sheet(xlsx);
        QCOMPARE(cell(sheet, "B4")["value"].toString(), text);
        QCOMPARE(cell(sheet, "C7")["value"].toString(), members);
        QCOMPARE(cell(sheet, "D7")["value"].toString(), text);
        QCOMPARE(cell(sheet, "E7")["value"].toString(), text);
        QCOMPARE(cell(sheet, "H7")["value"].toString(),
                 QStringLiteral("مشکلات: ") + text + QStringLiteral("\nتوضیحات: ") + text);
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        // The number of pages is left open, because a long text may need more than one.
        QVERIFY(document.pageCount() >= 1);
    }
};

// Creates the QApplication that the widgets need and runs the test slots. The generated file
// included after it is required because classes with Q_OBJECT are defined here and not in a
// header.
QTEST_MAIN(DailyWorkReportFormTest)
#include "test_daily_work_report_form.moc"
