/*
 * Checks the lookup of a widget by type and object name on small windows built in the test.
 * named() sets the object name and hands the object back, so creation and naming fit in one
 * expression; widget() must then return that same pointer, or throw std::logic_error when the
 * number of matches is not exactly one. The failing cases are table driven: the _data slot
 * supplies a name and the full message.
 */
#include "ui/jalali_date_edit.h"
#include "ui/named.h"
#include "ui/named_widget.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

// How tests, benchmarks and tools reach a window's widgets: by type and object name, one widget
// or a loud failure.
class NamedWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finds_the_one_widget_of_its_type_and_name_at_any_depth()
    {
        QMainWindow window;
        auto* box = new QGroupBox(&window);
        auto* layout = named(new QVBoxLayout(box), "box_layout");
        auto* save = named(new QPushButton(box), "save_button");
        layout->addWidget(save);
        // A date field named "date_edit" holds a line of the same name: each is found by its type.
        auto* date = named(new JalaliDateEdit(box), "date_edit");
        QCOMPARE(widget<QPushButton>(window, "save_button"), save);
        QCOMPARE(widget<QVBoxLayout>(window, "box_layout"), layout);
        QCOMPARE(widget<JalaliDateEdit>(window, "date_edit"), date);
        QCOMPARE(widget<QLineEdit>(window, "date_edit")->parentWidget(), date);
    }

    void fails_without_a_widget_or_with_more_than_one_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << "close_button"
                              << "QMainWindow has no QPushButton named \"close_button\", not one";
        QTest::newRow("two") << "save_button"
                             << "QMainWindow has 2 QPushButton named \"save_button\", not one";
        // The window does hold an object of this name, but it is a QLineEdit; a lookup that
        // ignored the type would find it.
        QTest::newRow("another type") << "line"
                                      << "QMainWindow has no QPushButton named \"line\", not one";
    }
    void fails_without_a_widget_or_with_more_than_one()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QMainWindow window;
        named(new QPushButton(&window), "save_button");
        // The second match sits one level deeper, so the count of 2 also shows that the search
        // goes below direct children.
        named(new QPushButton(new QGroupBox(&window)), "save_button");
        named(new QLineEdit(&window), "line");
        // The text is expected twice, as a critical log message and as what(). It is announced
        // before the call, and Qt Test fails the test if it never arrives.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        try {
            widget<QPushButton>(window, name);
            QFAIL("no failure");
        } catch (const std::logic_error& failure) {
            QCOMPARE(QString::fromStdString(failure.what()), message);
        }
    }
};

QTEST_MAIN(NamedWidgetTest)
#include "test_named_widget.moc"
