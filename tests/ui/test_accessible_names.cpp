#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/menu_windows.h"
#include "support/program_folder.h"
#include "ui/main_window.h"
#include "ui/named.h"
#include "ui/named_widget.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <utility>

namespace {

const QDate kToday(2026, 9, 4);
const QString kTodayText = QStringLiteral("2026-09-04");

// Two positions, three persons (Ali supervises), two areas, a plan of two groups for today and
// a day of attendance, so that every window has rows, entries and panels to show.
void add_data(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('سرپرست کارگاه')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1, 2),"
                   " ('101', 'Reza', 'Bahrami', 1, 0, 1), ('102', 'Sara', 'Karimi', 1, 0, NULL)");
    folder.execute("INSERT INTO work_areas (area_name) VALUES ('بلوک A'), ('بلوک B')");
    folder.add_plan_group(kTodayText, 1, 1, "بتن ریزی", {2, 3}, {1, 2});
    folder.add_plan_group(kTodayText, 2, 1, "", {3}, {2});
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                   " check_out, work_minutes) VALUES (2, ?, 'present', '08:00', '16:00', 480)",
                   {kTodayText});
}

// One element of the accessibility tree, as a screen reader meets it.
struct Element
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;   // the caption said for it, without a trailing colon
    QString value;  // what an input holds
    QString description;
    QWidget* widget = nullptr;
};

// The roles of what a user fills in, picks or reads through.
bool is_input(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// Whether the element's value is its content, which must not stand in for its name (a table's
// or list's value is its name).
bool holds_content(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox ||
           role == QAccessible::SpinBox;
}

// The caption a screen reader says for the element. Qt on Linux names a combo box after its
// entry, and tells its caption as a label relation: the label whose buddy it is, else the box
// around it.
QString caption_said(QAccessibleInterface* element)
{
    QString name = element->text(QAccessible::Name);
    if (element->role() == QAccessible::ComboBox && name == element->text(QAccessible::Value)) {
        const auto labels = element->relations(QAccessible::Label);
        name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// Every visible element below the interface, in the tree's order. The parts of an input (a
// combo box's popup list, a table's cells, a spin box's line) are the input's own business and
// are not entered.
void collect(QAccessibleInterface* parent, QList<Element>& elements)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // Menu entries are actions, named by their text; fields are widgets.
        if (!child || !child->isValid() || child->state().invisible ||
            !qobject_cast<QWidget*>(child->object()))
            continue;
        elements.append({child->role(), caption_said(child), child->text(QAccessible::Value),
                         child->text(QAccessible::Description),
                         qobject_cast<QWidget*>(child->object())});
        if (!is_input(child->role()))
            collect(child, elements);
    }
}

// Titles of the group boxes that hold the widget, nearest first.
QStringList enclosing_box_titles(const QWidget* widget)
{
    QStringList titles;
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(above))
            titles.append(box->title());
    return titles;
}

QString describe(const Element& element)
{
    return QStringLiteral("%1 (role 0x%2) named \"%3\"")
        .arg(element.widget->objectName())
        .arg(int(element.role), 0, 16)
        .arg(element.name);
}

}  // namespace

class AccessibleNamesTest : public TestFixture
{
    Q_OBJECT

public:
    AccessibleNamesTest() : TestFixture(kToday) {}

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        add_data(*folder);
    }

    // Every input, box, total and value label of each window has a name of its own: not the
    // title of a box around it, not the entry or value it shows, and, within a window, no other
    // field's name. Repeated fields (a panel per group, a label per member) repeat their
    // captions. A value label still lets the reader say the value, as its description.
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("load_button");  // clicked once the window is open
        QTest::addColumn<QStringList>("value_labels");
        QTest::newRow("main window") << "main"
                                     << "" << QStringList{};
        QTest::newRow("job positions") << "job positions"
                                       << "" << QStringList{};
        QTest::newRow("personnel") << "personnel"
                                   << "" << QStringList{};
        QTest::newRow("attendance") << "attendance"
                                    << "" << QStringList{};
        QTest::newRow("work plan") << "work plan"
                                   << "refresh_button" << QStringList{"active_personnel_label"};
        QTest::newRow("work settings") << "work settings"
                                       << "" << QStringList{};
        QTest::newRow("official holidays") << "official holidays"
                                           << "" << QStringList{};
        QTest::newRow("work areas") << "work areas"
                                    << "" << QStringList{};
        QTest::newRow("month close") << "month close"
                                     << "" << QStringList{};
        QTest::newRow("daily report") << "daily report"
                                      << "load_button" << QStringList{};
        QTest::newRow("monthly report")
            << "monthly report"
            << "load_button"
            << QStringList{"personnel_count_label", "total_work_label", "total_overtime_label"};
        QTest::newRow("timesheet")
            << "timesheet"
            << "load_button"
            << QStringList{"personnel_name_label", "position_label",    "personnel_code_label",
                           "present_days_label",   "absent_days_label", "leave_days_label",
                           "total_work_label",     "total_delay_label", "total_early_label",
                           "total_overtime_label"};
        QTest::newRow("daily project report")
            << "daily project report"
            << "show_button"
            << QStringList{"active_personnel_label", "member_label", "supervisor_name_label",
                           "area_label", "description_label"};
        QTest::newRow("daily work report")
            << "daily work report"
            << ""
            << QStringList{"active_personnel_label", "supervisor", "members", "areas", "work"};
        QTest::newRow("annual leave report") << "annual leave report"
                                             << "load_button" << QStringList{};
        QTest::newRow("punch import") << "punch import"
                                      << "" << QStringList{"file_label"};
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, load_button);
        QFETCH(QStringList, value_labels);
        MainWindow main;
        main.show();
        QMainWindow* shown = &main;
        if (window != "main") {
            QVERIFY(windows_opened_by_menu().contains(window));
            const auto [action, reference] = windows_opened_by_menu().value(window);
            widget<QAction>(main, action)->trigger();
            shown = main.*reference;
        }
        QVERIFY(shown);
        if (!load_button.isEmpty()) {
            auto* button = shown->findChild<QPushButton*>(load_button);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(recorder->empty());

        QList<Element> elements;
        collect(QAccessible::queryAccessibleInterface(shown), elements);
        QStringList problems;
        QSet<QString> values_seen;
        QHash<QString, QString> field_by_name;  // a role and name, and the field that has them
        for (const Element& element : std::as_const(elements)) {
            const bool shows_value = element.role == QAccessible::StaticText &&
                                     value_labels.contains(element.widget->objectName());
            const bool box = element.role == QAccessible::Grouping;
            if (!is_input(element.role) && !shows_value && !box)
                continue;
            const QString what = describe(element);
            if (element.name.trimmed().isEmpty())
                problems.append(what + ": no name");
            // A box's title names a field only when it was given deliberately, as the caption of
            // the one field that the box holds.
            if (enclosing_box_titles(element.widget).contains(element.name) &&
                element.widget->accessibleName() != element.name)
                problems.append(what + ": the title of a box around it");
            if (box)
                continue;
            QString shown_text = holds_content(element.role) ? element.value : QString();
            if (shows_value) {
                values_seen.insert(element.widget->objectName());
                shown_text = qobject_cast<QLabel*>(element.widget)->text();
                if (element.description != shown_text)
                    problems.append(what + ": value \"" + shown_text + "\" not readable");
            }
            if (!shown_text.isEmpty() && element.name == shown_text)
                problems.append(what + ": the value it shows");
            // Said with its role, a name tells a field apart from fields of other kinds. A field
            // repeated (in each panel) keeps its object name.
            const QString said = QString::number(element.role) + u' ' + element.name;
            const QString field =
                element.widget->objectName().isEmpty()
                    ? QString::asprintf("%p", static_cast<const void*>(element.widget))
                    : element.widget->objectName();
            const QString other = field_by_name.value(said, field);
            if (!element.name.isEmpty() && other != field)
                problems.append(what + ": also the name of " + other);
            field_by_name.insert(said, field);
        }
        // Each value label was there to be checked.
        for (const QString& label : std::as_const(value_labels))
            if (!values_seen.contains(label))
                problems.append(label + ": not found");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // When a screen reader listens, Qt makes a label's interface as soon as the label shows its
    // first text, before the label gets its caption; the caption still names it, and the value
    // it shows later is still read.
    void value_label_made_before_its_caption()
    {
        QLabel label(QStringLiteral("00:00"));
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(made);
        QCOMPARE(made->text(QAccessible::Name), QStringLiteral("00:00"));

        captioned(&label, QStringLiteral(" مجموع کارکرد: "));
        label.setText(QStringLiteral("12:30"));
        QAccessibleInterface* now = QAccessible::queryAccessibleInterface(&label);
        QCOMPARE(now->text(QAccessible::Name), QStringLiteral("مجموع کارکرد"));
        QCOMPARE(now->text(QAccessible::Description), QStringLiteral("12:30"));
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
