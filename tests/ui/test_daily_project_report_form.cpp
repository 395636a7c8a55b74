#include "calculations/app_clock.h"
#include "program/temporary_prints.h"
#include "reports/daily_project_pdf.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/font_folder.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/shown_layout.h"
#include "support/xlsx_dump.h"
#include "ui/daily_project_report_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/printed_page.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QDate kToday(2026, 9, 4);
const QString kTodayText = QStringLiteral("2026-09-04");
const QString kTomorrowText = QStringLiteral("2026-09-05");
const JalaliDate kTomorrow = JalaliDate::from_gregorian(QDate(2026, 9, 5));
const JalaliDate kNoPlanDay = JalaliDate::from_gregorian(QDate(2026, 9, 6));
const JalaliDate kLongDay = JalaliDate::from_gregorian(QDate(2026, 9, 7));

const QString kNotShown = QStringLiteral("ابتدا گزارش روزانه را نمایش دهید.");

// Persons 1 to 6: Ali Ahmadi and Reza Bahrami (بنا), Sara Karimi (no position), Hadi Jafari
// and Mina Tehrani (جوشکار), Omid Zand (بنا). Areas 1 and 2: B-Block, A-Block.
// Today: 1 led by Ali, who is also listed as member; 2 led by Ali again, without areas or
// description; 3 led by a person whose record is gone (66); 4 whose only member is its own
// supervisor Hadi. Tomorrow: one group. The long day: 12 groups of 5 members.
void add_days(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 1), ('101', 'Reza', 'Bahrami', 1, 1, 1),"
                   " ('102', 'Sara', 'Karimi', 1, 0, NULL), ('103', 'Hadi', 'Jafari', 1, 1, 2),"
                   " ('104', 'Mina', 'Tehrani', 1, 0, 2), ('105', 'Omid', 'Zand', 1, 1, 1)");
    folder.execute("INSERT INTO work_areas (area_name) VALUES ('B-Block'), ('A-Block')");
    folder.add_plan_group(kTodayText, 1, 1, "Concrete", {1, 3, 2}, {1, 2});
    folder.add_plan_group(kTodayText, 2, 1, "", {4}, {});
    folder.add_plan_group(kTodayText, 3, 66, "Walls", {5}, {2});
    folder.add_plan_group(kTodayText, 4, 4, "Build", {4}, {});
    folder.add_plan_group(kTomorrowText, 7, 2, "Tomorrow", {3}, {1});
    for (int number = 1; number <= 12; ++number)
        folder.add_plan_group(QStringLiteral("2026-09-07"), number, 6, "Long day", {1, 2, 3, 4, 5},
                              {1});
}

// The cards in the order the layout shows them.
QList<QFrame*> cards(const DailyProjectReportForm& form)
{
    QList<QFrame*> found;
    for (int i = 0; i < widget<QVBoxLayout>(form, "report_layout")->count(); ++i)
        if (auto* card = qobject_cast<QFrame*>(
                widget<QVBoxLayout>(form, "report_layout")->itemAt(i)->widget()))
            if (card->objectName() == QLatin1String("group_card"))
                found.append(card);
    return found;
}

QStringList label_texts(const QWidget* parent, const char* name)
{
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>(QLatin1String(name)))
        texts.append(label->text());
    return texts;
}

// A card as one line: its header, members, supervisor, areas and description.
QString card_text(const QFrame* card)
{
    QStringList parts;
    parts << label_texts(card, "group_header_label") << label_texts(card, "member_label")
          << label_texts(card, "no_member_label")
          << QStringLiteral("سرپرست=") + label_texts(card, "supervisor_name_label").join(u',')
          << label_texts(card, "area_label") << label_texts(card, "description_label");
    return parts.join(QStringLiteral(" / "));
}

QStringList shown_cards(const DailyProjectReportForm& form)
{
    QStringList texts;
    for (const QFrame* card : cards(form))
        texts.append(card_text(card));
    return texts;
}

const QStringList kTodayCards{
    "گروه 1 / Reza Bahrami    |    بنا / Sara Karimi    |    سمت ثبت نشده / سرپرست=Ali Ahmadi"
    " / ناحیه فعالیت: A-Block، B-Block / شرح کار: Concrete",
    "گروه 2 / Hadi Jafari    |    جوشکار / سرپرست=Ali Ahmadi / ناحیه فعالیت: ثبت نشده / شرح کار: "
    "ثبت نشده",
    "گروه 3 / Mina Tehrani    |    جوشکار / سرپرست=  / ناحیه فعالیت: A-Block / شرح کار: Walls",
    "گروه 4 / عضوی ثبت نشده است. / سرپرست=Hadi Jafari / ناحیه فعالیت: ثبت نشده / شرح کار: Build",
};

void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList described_cards(const DailyProjectReportForm& form)
{
    return shown_layout(widget<QVBoxLayout>(form, "report_layout"));
}

QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(bytes) == bytes.size());
}

// The sizes of the images of a PDF file written by Qt, as its image objects state them.
QList<QSize> image_sizes(const QString& path)
{
    QList<QSize> sizes;
    static const QRegularExpression size(QStringLiteral("/Width (\\d+)\\s+/Height (\\d+)"));
    for (auto matches = size.globalMatch(QString::fromLatin1(content(path))); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        sizes.append(QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    }
    return sizes;
}

// A page of a PDF document as printed on white paper, in shades of grey: a rendered page is
// transparent wherever nothing is drawn.
QImage page_on_paper(QPdfDocument& document, int page, const QSize& size)
{
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, document.render(page, size));
    painter.end();
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

// Points the system's temporary folder at a folder of the test while it lives.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const QString& path) : old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TemporaryFolder() { qputenv("TMPDIR", old_); }

private:
    QByteArray old_;
};

// A print preview from which the user prints into a PDF file on a 600 dpi printer; it notes
// the files of the temporary folder while it is open, and the printable area.
class PrintingRecorder : public DialogRecorder
{
public:
    QString output;
    QString temporary_folder;
    QStringList temporary_files_while_open;
    QRect printable_area;

    void show_print_preview(QPrinter* printer, QWidget* parent, const QString& title,
                            const std::function<void(QPrinter*)>& paint) override
    {
        temporary_files_while_open = QDir(temporary_folder).entryList(QDir::Files);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        printer->setResolution(600);
        printable_area = printer->pageRect(QPrinter::DevicePixel).toRect();
        DialogRecorder::show_print_preview(printer, parent, title, paint);
    }
};

}  // namespace

class DailyProjectReportFormTest : public TestFixture
{
    Q_OBJECT

public:
    DailyProjectReportFormTest() : TestFixture(kToday) {}

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        add_days(*folder);
    }

    // The window reads nothing until "نمایش گزارش" is pressed: built on a broken database it
    // shows no failure, and its output buttons ask for a report first.
    void opens_without_reading()
    {
        folder->execute("DROP TABLE work_groups");
        DailyProjectReportForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("گزارش چیدمان روزانه پروژه"));
        QCOMPARE(form.size(), QSize(1200, 750));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(widget<QLabel>(form, "title_label")->text(),
                 QStringLiteral("گزارش چیدمان روزانه پروژه"));
        QCOMPARE(widget<QLabel>(form, "date_label")->text(), QStringLiteral("تاریخ گزارش:"));
        QCOMPARE(widget<JalaliDateEdit>(form, "date_edit")->get_gregorian_string(), kTodayText);
        QCOMPARE(
            widget<QLabel>(form, "hint_label")->text(),
            QStringLiteral("تعداد افراد حاضر پس از انتخاب تاریخ دکمه نمایش گزارش را کلیک کنید "));
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("0 نفر"));
        const QList<std::pair<QPushButton*, QString>> buttons{
            {widget<QPushButton>(form, "show_button"), "نمایش گزارش"},
            {widget<QPushButton>(form, "excel_button"), "خروجی Excel"},
            {widget<QPushButton>(form, "pdf_button"), "خروجی PDF"},
            {widget<QPushButton>(form, "print_button"), "چاپ"},
            {widget<QPushButton>(form, "close_button"), "بستن"}};
        for (const auto& [button, text] : buttons)
            QCOMPARE(button->text(), text);
        QCOMPARE(widget<QVBoxLayout>(form, "report_layout")->count(), 0);
        QVERIFY(widget<QScrollArea>(form, "scroll_area")->widgetResizable());
        QCOMPARE(widget<QScrollArea>(form, "scroll_area")->frameShape(), QFrame::NoFrame);

        pick_date(widget<JalaliDateEdit>(form, "date_edit"),
                  kTomorrow);  // a change of the date reads nothing either
        QVERIFY(recorder->empty());
        QCOMPARE(widget<QVBoxLayout>(form, "report_layout")->count(), 0);

        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        click(widget<QPushButton>(form, "print_button"));
        QCOMPARE(recorder->messages.size(), 3);
        const QStringList titles{"خروجی Excel", "خروجی PDF", "چاپ گزارش"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(kind_name(recorder->messages[i].kind), "warning");
            QCOMPARE(recorder->messages[i].title, titles[i]);
            QCOMPARE(recorder->messages[i].text, kNotShown);
        }
        QVERIFY(recorder->save_captions.isEmpty());
    }

    void a_day_without_a_plan()
    {
        DailyProjectReportForm form;
        form.show();
        click(widget<QPushButton>(form, "show_button"));
        QCOMPARE(cards(form).size(), 4);
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), kNoPlanDay));
        click(widget<QPushButton>(form, "show_button"));
        QVERIFY(form.current_report.isEmpty());
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("0 نفر"));
        QVERIFY(cards(form).isEmpty());
        QCOMPARE(widget<QVBoxLayout>(form, "report_layout")->count(), 2);
        auto* empty =
            qobject_cast<QLabel*>(widget<QVBoxLayout>(form, "report_layout")->itemAt(0)->widget());
        QVERIFY(empty);
        QCOMPARE(empty->text(), QStringLiteral("برای این تاریخ پلن کاری ثبت نشده است."));
        QCOMPARE(empty->alignment(), Qt::AlignCenter);
        QVERIFY(widget<QVBoxLayout>(form, "report_layout")->itemAt(1)->spacerItem());
        // The cards of the day before were disposed of, not only taken out of the layout.
        QVERIFY(widget<QWidget>(form, "report_container")
                    ->findChildren<QFrame*>(QStringLiteral("group_card"))
                    .isEmpty());

        click(widget<QPushButton>(form, "excel_button"));
        expect_one_message(*recorder, dialogs::Kind::Warning, QStringLiteral("خروجی Excel"),
                           kNotShown);
    }

    // One card per group by number; the supervisor who is also a member, a gone supervisor, a
    // group left without members; the count takes Ali, supervisor of two groups, once.
    void cards_and_count()
    {
        DailyProjectReportForm form;
        form.show();
        click(widget<QPushButton>(form, "show_button"));
        QVERIFY(recorder->empty());
        QCOMPARE(shown_cards(form), kTodayCards);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("6 نفر"));
        QVERIFY(widget<QVBoxLayout>(form, "report_layout")
                    ->itemAt(widget<QVBoxLayout>(form, "report_layout")->count() - 1)
                    ->spacerItem());

        const QList<QFrame*> shown = cards(form);
        QCOMPARE(shown[0]->findChildren<QFrame*>(QStringLiteral("member_separator")).size(), 1);
        QCOMPARE(shown[1]->findChildren<QFrame*>(QStringLiteral("member_separator")).size(), 0);
        // Members take the left four fifths of a card, the supervisor the right fifth.
        QTRY_VERIFY(shown[0]->isVisible());
        const QWidget* members = shown[0]->findChild<QFrame*>(QStringLiteral("member_box"));
        const QWidget* supervisor = shown[0]->findChild<QFrame*>(QStringLiteral("supervisor_box"));
        QVERIFY(members->geometry().right() < supervisor->geometry().left());
        QVERIFY2(
            qAbs(members->width() - 4 * supervisor->width()) < 20,
            qPrintable(QStringLiteral("%1 %2").arg(members->width()).arg(supervisor->width())));

        // Another date replaces the cards.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), kTomorrow));
        click(widget<QPushButton>(form, "show_button"));
        QCOMPARE(shown_cards(form),
                 QStringList{"گروه 7 / Sara Karimi    |    سمت ثبت نشده / سرپرست=Reza Bahrami"
                             " / ناحیه فعالیت: B-Block / شرح کار: Tomorrow"});
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("2 نفر"));
    }

    // One window shown day after day (groups with other numbers of members, more and fewer
    // groups, a day without a plan) shows each day exactly as a window opened on that day:
    // the same widgets in the same order, with the same texts, names and places.
    void every_day_shows_as_in_a_new_window()
    {
        // A day whose groups have, in order, as many members as today's (2, 1, 1, none) except
        // the second one, with other numbers, people, supervisors and texts.
        folder->add_plan_group(QStringLiteral("2026-09-08"), 5, 2, "Other", {4, 5}, {2});
        folder->add_plan_group(QStringLiteral("2026-09-08"), 6, 66, "", {}, {});
        folder->add_plan_group(QStringLiteral("2026-09-08"), 8, 3, "Roof", {1}, {1, 2});
        folder->add_plan_group(QStringLiteral("2026-09-08"), 9, 4, "Stairs", {}, {1});
        const JalaliDate today = JalaliDate::from_gregorian(kToday);
        const JalaliDate other_day = JalaliDate::from_gregorian(QDate(2026, 9, 8));
        DailyProjectReportForm form;
        form.show();
        const JalaliDate days[] = {today,     other_day,  today,     kLongDay,
                                   kTomorrow, kNoPlanDay, other_day, kLongDay};
        for (const JalaliDate& day : days) {
            QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), day));
            click(widget<QPushButton>(form, "show_button"));
            QApplication::processEvents();

            DailyProjectReportForm fresh;
            fresh.show();
            QVERIFY(pick_date(widget<JalaliDateEdit>(fresh, "date_edit"), day));
            click(widget<QPushButton>(fresh, "show_button"));
            QApplication::processEvents();
            QCOMPARE(described_cards(form), described_cards(fresh));
        }
        // What stays in the container is only what the last day shows.
        QCOMPARE(widget<QWidget>(form, "report_container")
                     ->findChildren<QFrame*>(QStringLiteral("group_card"))
                     .size(),
                 12);
    }

    void hostile_texts_reach_the_cards_data() { add_hostile_text_rows(); }
    void hostile_texts_reach_the_cards()
    {
        QFETCH(QString, text);
        folder->execute("UPDATE personnel SET first_name = ? WHERE id = 1", {text});
        folder->execute("UPDATE job_positions SET position_name = ? WHERE id = 1", {text});
        folder->execute("UPDATE work_areas SET area_name = ? WHERE id = 1", {text});
        folder->execute("UPDATE work_groups SET work_description = ? WHERE group_number = 1",
                        {text});
        DailyProjectReportForm form;
        click(widget<QPushButton>(form, "show_button"));
        const QFrame* card = cards(form).first();
        QCOMPARE(label_texts(card, "member_label").first(), "Reza Bahrami    |    " + text);
        QCOMPARE(label_texts(card, "supervisor_name_label"), QStringList{text + " Ahmadi"});
        QVERIFY(label_texts(card, "area_label").first().contains(text));
        QCOMPARE(label_texts(card, "description_label"), QStringList{"شرح کار: " + text});
        QCOMPARE(form.current_report.first().work_description, text);
        QVERIFY(recorder->empty());
    }

    // Loading today, switching the field to tomorrow without pressing "نمایش گزارش" and
    // exporting writes today's groups under tomorrow's title and file name.
    void exports_the_shown_report_under_the_date_in_the_field()
    {
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString workbook = dir.filePath(QStringLiteral("report.xlsx"));
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        recorder->file_names = QStringList{workbook, pdf};
        DailyProjectReportForm form;
        form.show();
        click(widget<QPushButton>(form, "show_button"));
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), kTomorrow));
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));

        QCOMPARE(recorder->save_captions, (QStringList{"ذخیره گزارش Excel", "ذخیره گزارش PDF"}));
        QCOMPARE(recorder->suggested_paths, (QStringList{"گزارش_روزانه_پروژه_2026-09-05.xlsx",
                                                         "گزارش_روزانه_پروژه_2026-09-05.pdf"}));
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[0].title, QStringLiteral("خروجی Excel"));
        QCOMPARE(recorder->messages[0].text,
                 QStringLiteral("گزارش روزانه با موفقیت در فایل Excel ذخیره شد."));
        QCOMPARE(recorder->messages[1].title, QStringLiteral("خروجی PDF"));
        QCOMPARE(recorder->messages[1].text,
                 QStringLiteral("گزارش روزانه با موفقیت در فایل PDF ذخیره شد."));
        QCOMPARE(kind_name(recorder->messages[1].kind), "information");

        const QJsonObject sheet = first_sheet(workbook);
        QCOMPARE(cell(sheet, "A1")["value"].toString(),
                 QStringLiteral("گزارش روزانه پروژه - \u20662026-09-05\u2069"));
        QStringList column_a, column_b;
        for (int row = 4; row <= 8; ++row) {
            column_a.append(cell(sheet, "A" + QString::number(row))["value"].toString());
            column_b.append(cell(sheet, "B" + QString::number(row))["value"].toString());
        }
        QCOMPARE(column_a, (QStringList{"Ali Ahmadi", "", "Ali Ahmadi", "", "Hadi Jafari"}));
        QCOMPARE(column_b, (QStringList{"Reza Bahrami | بنا", "Sara Karimi", "Hadi Jafari | جوشکار",
                                        "Mina Tehrani | جوشکار", "عضوی ثبت نشده است."}));

        // The PDF holds what the exporter writes for today's groups under tomorrow's date.
        const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
        daily_project_pdf::export_daily_project_pdf(form.current_report, kTomorrowText, direct);
        QPdfDocument written, expected;
        QCOMPARE(written.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(expected.load(direct), QPdfDocument::Error::None);
        QCOMPARE(written.pageCount(), expected.pageCount());
        QCOMPARE(written.getAllText(0).text(), expected.getAllText(0).text());
        // Where the reader puts a date inside right-to-left text is its own guess: either order
        // of the date's digit groups shows tomorrow's date is the one written.
        const QString page_text =
            written.getAllText(0).text().remove(QRegularExpression(QStringLiteral("[\\s\\p{Cf}]")));
        QVERIFY2(page_text.contains(QStringLiteral("2026-09-05")) ||
                     page_text.contains(QStringLiteral("05-09-2026")),
                 qPrintable(page_text.left(80)));
        QVERIFY(written.getAllText(0).text().contains(QStringLiteral("Mina")));
    }

    void a_cancelled_save_dialog_does_nothing()
    {
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        // The recorder holds no file names: every save dialog is cancelled.
        DailyProjectReportForm form;
        click(widget<QPushButton>(form, "show_button"));
        click(widget<QPushButton>(form, "excel_button"));
        click(widget<QPushButton>(form, "pdf_button"));
        QCOMPARE(recorder->save_captions.size(), 2);
        QVERIFY(recorder->empty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("button");
        // "folder", "missing folder", "existing file", or "no temporary folder" for printing
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("font");
        QTest::addColumn<QString>("fixed_text");
        QTest::addColumn<QString>("reason");  // the failure's text, or how it starts

        const QString excel = QStringLiteral("ذخیره فایل Excel انجام نشد.");
        const QString pdf = QStringLiteral("ذخیره فایل PDF انجام نشد.");
        const QString preview = QStringLiteral("پیشنمایش چاپ ایجاد نشد.");
        const QString no_font = QStringLiteral("فونت مناسب فارسی پیدا نشد.");
        QTest::newRow("excel onto a folder") << "excel"
                                             << "folder" << true << excel << "فایل Excel «";
        QTest::newRow("excel into a missing folder")
            << "excel"
            << "missing folder" << true << excel << "فایل Excel «";
        QTest::newRow("pdf onto a folder") << "pdf"
                                           << "folder" << true << pdf << "فایل PDF";
        QTest::newRow("pdf into a missing folder") << "pdf"
                                                   << "missing folder" << true << pdf << "فایل PDF";
        QTest::newRow("pdf without a font") << "pdf"
                                            << "existing file" << false << pdf << no_font;
        QTest::newRow("print without a font") << "print"
                                              << "" << false << preview << no_font;
        QTest::newRow("print without a temporary folder")
            << "print"
            << "no temporary folder" << true << preview << "فایل موقت چاپ ساخته نشد";
    }

    // Each failure is the critical box "خطا" with the fixed text, an empty line and the
    // failure's text; whatever was at the target stays, and no temporary file is left.
    void failures()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(bool, font);
        QFETCH(QString, fixed_text);
        QFETCH(QString, reason);

        QTemporaryDir dir;
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(temporary));
        FontFolder fonts(font ? QList<QPair<QString, QString>>{{QStringLiteral("DejaVuSans.ttf"),
                                                                FontFolder::sans()}}
                              : QList<QPair<QString, QString>>{});
        QString path = dir.filePath(QStringLiteral("report"));
        if (target == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (target == "missing folder")
            path = dir.filePath(QStringLiteral("missing/report"));
        else if (target == "existing file")
            write_file(path, "kept");

        recorder->file_names = QStringList{path};
        DailyProjectReportForm form;
        click(widget<QPushButton>(form, "show_button"));
        // A file where the temporary folder should be: no temporary file can be made in it.
        const QString not_a_folder = dir.filePath(QStringLiteral("not a folder"));
        write_file(not_a_folder, "");
        {
            const TemporaryFolder redirected(target == "no temporary folder" ? not_a_folder
                                                                             : temporary);
            click(button == "excel" ? widget<QPushButton>(form, "excel_button")
                  : button == "pdf" ? widget<QPushButton>(form, "pdf_button")
                                    : widget<QPushButton>(form, "print_button"));
        }
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(kind_name(recorder->last().kind), "critical");
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        const QString text = recorder->last().text;
        QVERIFY2(text.startsWith(fixed_text + "\n\n" + reason), qPrintable(text));
        if (reason.endsWith(u'.'))
            QCOMPARE(text, fixed_text + "\n\n" + reason);
        QVERIFY(recorder->preview_titles.isEmpty());

        if (target == "folder")
            QVERIFY(QFileInfo(path).isDir());
        if (target == "existing file")
            QCOMPARE(content(path), QByteArray("kept"));
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 target == "existing file" ? (QStringList{"not a folder", "report"})
                                           : (QStringList{"not a folder"}));
    }

    void a_failed_read_keeps_what_was_shown()
    {
        DailyProjectReportForm form;
        click(widget<QPushButton>(form, "show_button"));
        folder->execute("DROP TABLE work_group_areas");
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), kTomorrow));
        click(widget<QPushButton>(form, "show_button"));
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(kind_name(recorder->last().kind), "critical");
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QVERIFY2(
            recorder->last().text.startsWith(QStringLiteral("خواندن گزارش روزانه انجام نشد.\n\n")),
            qPrintable(recorder->last().text));
        QVERIFY(recorder->last().text.contains(QStringLiteral("work_group_areas")));
        QCOMPARE(shown_cards(form), kTodayCards);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("6 نفر"));
        QCOMPARE(form.current_report.size(), 4);
    }

    // Printing goes through a preview of a temporary PDF of the report: every page of that PDF
    // is painted onto the printer, and the temporary file is gone once the preview is closed.
    void printing()
    {
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(temporary));
        PrintingRecorder dialogs;
        dialogs.output = dir.filePath(QStringLiteral("printed.pdf"));
        dialogs.temporary_folder = temporary;
        DailyProjectReportForm form;
        form.show();
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "date_edit"), kLongDay));
        click(widget<QPushButton>(form, "show_button"));
        QCOMPARE(form.current_report.size(), 12);
        {
            const TemporaryFolder redirected(temporary);
            click(widget<QPushButton>(form, "print_button"));
        }
        QVERIFY(dialogs.empty());
        QCOMPARE(dialogs.preview_titles, QStringList{"پیشنمایش چاپ گزارش روزانه پروژه"});
        QCOMPARE(dialogs.temporary_files_while_open.size(), 1);
        QVERIFY(QDir::match(temporary_prints::name_filter(),
                            dialogs.temporary_files_while_open.first()));
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
        daily_project_pdf::export_daily_project_pdf(form.current_report,
                                                    QStringLiteral("2026-09-07"), exported);
        QPdfDocument printed, report;
        QCOMPARE(printed.load(dialogs.output), QPdfDocument::Error::None);
        QCOMPARE(report.load(exported), QPdfDocument::Error::None);
        QVERIFY(report.pageCount() >= 3);
        QCOMPARE(printed.pageCount(), report.pageCount());
        const QSizeF page = printed.pagePointSize(0);
        QVERIFY2(qAbs(page.width() - 841.89) < 1 && qAbs(page.height() - 595.28) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        // Every printed page carries the picture of its page: dark pixels of text and grid.
        for (int index = 0; index < printed.pageCount(); ++index) {
            const QImage image = page_on_paper(printed, index, page.toSize());
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            QVERIFY2(dark > 100,
                     qPrintable(QStringLiteral("page %1: %2 dark pixels").arg(index).arg(dark)));
        }
        // Rendered at the printer's resolution: each page's image fills the printable area
        // along one side, pixel for printer dot.
        const QList<QSize> images = image_sizes(dialogs.output);
        QVERIFY(images.size() >= printed.pageCount());
        for (const QSize& size : images)
            QVERIFY2(size.width() == dialogs.printable_area.width() ||
                         size.height() == dialogs.printable_area.height(),
                     qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(dialogs.printable_area.width())
                                    .arg(dialogs.printable_area.height())));
    }

    void printed_pages_keep_their_shape_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("landscape printer") << false;
        QTest::newRow("portrait printer") << true;
    }

    // A page is printed as large as the printable area holds with its proportions kept, and
    // centred: its image has as many pixels as its rectangle has printer dots, and nothing is
    // printed outside that rectangle.
    void printed_pages_keep_their_shape()
    {
        QFETCH(bool, portrait);
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        DailyProjectReportForm form;
        click(widget<QPushButton>(form, "show_button"));
        const QString report = dir.filePath(QStringLiteral("report.pdf"));
        daily_project_pdf::export_daily_project_pdf(form.current_report, kTodayText, report);
        QPdfDocument document;
        QCOMPARE(document.load(report), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        printer.setResolution(300);
        DailyProjectReportForm::print_pdf_document(&printer, &document);

        const QRect area(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize());
        const QRect target = printed_page::place(document.pagePointSize(0), area).target;
        QVERIFY(target.width() == area.width() || target.height() == area.height());
        const QList<QSize> images = image_sizes(printer.outputFileName());
        QVERIFY(!images.isEmpty());
        for (const QSize& size : images)
            QCOMPARE(size, target.size());

        // The printed page at one pixel per point, and the page's rectangle on it.
        QPdfDocument printed;
        QCOMPARE(printed.load(printer.outputFileName()), QPdfDocument::Error::None);
        const QSize paper = printed.pagePointSize(0).toSize();
        const QImage image = page_on_paper(printed, 0, paper);
        const qreal points_per_dot = 72.0 / printer.resolution();
        const QRectF inside(printer.pageRect(QPrinter::Point).topLeft() +
                                QPointF(target.topLeft()) * points_per_dot,
                            QSizeF(target.size()) * points_per_dot);
        const QRectF tolerated = inside.adjusted(-1, -1, 1, 1);
        int dark_inside = 0;
        int dark_outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    ++(tolerated.contains(QPointF(x + 0.5, y + 0.5)) ? dark_inside : dark_outside);
        QVERIFY2(dark_inside > 100, qPrintable(QString::number(dark_inside)));
        QCOMPARE(dark_outside, 0);
    }

    void printing_edge_cases()
    {
        QTemporaryDir dir;
        const QString garbage = dir.filePath(QStringLiteral("garbage.pdf"));
        write_file(garbage, "not a PDF");
        try {
            delete DailyProjectReportForm::open_pdf_document(garbage, nullptr);
            QFAIL("an unreadable PDF was opened");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("فایل PDF قابل خواندن نیست."));
        }

        // A document without pages, and a printer that cannot be painted on, print nothing.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QPdfDocument empty;
        DailyProjectReportForm::print_pdf_document(&printer, &empty);
        QVERIFY(!QFile::exists(printer.outputFileName()));

        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        const QString report = dir.filePath(QStringLiteral("report.pdf"));
        daily_project_pdf::export_daily_project_pdf({}, kTodayText, report);
        QPdfDocument document;
        QCOMPARE(document.load(report), QPdfDocument::Error::None);
        printer.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        DailyProjectReportForm::print_pdf_document(&printer, &document);
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }

    // The dashboard button and the reports menu open one window, kept with what it showed.
    void opened_from_the_main_window()
    {
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "daily_project_report_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "daily_project_report_action")->isEnabled());
        click(widget<QPushButton>(main, "daily_project_report_button"));
        auto* form = qobject_cast<DailyProjectReportForm*>(main.daily_project_report_window.data());
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->parent(), &main);
        QVERIFY(form->isWindow());
        QCOMPARE(widget<QVBoxLayout>(*form, "report_layout")->count(), 0);
        click(widget<QPushButton>(*form, "show_button"));
        click(widget<QPushButton>(*form, "close_button"));
        QVERIFY(!form->isVisible());

        folder->execute("DELETE FROM work_groups");
        widget<QAction>(main, "daily_project_report_action")->trigger();
        QCOMPARE(main.daily_project_report_window.data(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(shown_cards(*form), kTodayCards);
        QVERIFY(recorder->empty());
    }
};

QTEST_MAIN(DailyProjectReportFormTest)
#include "test_daily_project_report_form.moc"
