/*
 * Measures a MeasuredLabel against a plain QLabel as the reference, so no expected size is written
 * down. A data row carries a text and a setup function, and the test applies the setup to one
 * label of each kind in a single window, compares them, then changes both step by step and
 * compares again. A second test puts many labels of one text side by side to catch a measure
 * handed to a label set up differently. The last one checks that the type still passes for a
 * QLabel.
 */
#include "ui/measured_label.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

using Setup = std::function<void(QLabel&)>;

// Both size hints, the size shown and the height for a range of widths (one asked twice).
void same_measures(const QLabel& measured, const QLabel& plain)
{
    // A failed QCOMPARE returns from this helper only: the test is marked failed, but its caller
    // runs on to the next comparison.
    QCOMPARE(measured.sizeHint(), plain.sizeHint());
    QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
    QCOMPARE(measured.size(), plain.size());
    // Width 40 comes back after 120 and 300, so an answer remembered for another width would show
    // up as a wrong height.
    for (int width : {0, 40, 120, 300, 40, 800, 2500})
        QCOMPARE(measured.heightForWidth(width), plain.heightForWidth(width));
}

const QString kPersianLine = QStringLiteral(
    "اعضا: علی احمدی (بنا)، رضا بهرامی (جوشکار)، سارا کریمی، هادی جعفری (سرپرست کارگاه)");

}  // namespace

class MeasuredLabelTest : public QObject
{
    Q_OBJECT

private slots:
    // Set up alike and shown in the same place, the label gives the sizes and heights a QLabel
    // gives, for the texts it remembers and for the labels it leaves to QLabel; and again after
    // its text, font and margins change.
    void measures_as_a_label_does_data()
    {
        QTest::addColumn<QString>("text");
        // The setup travels as a function because the same steps must run on two separate labels.
        QTest::addColumn<Setup>("setup");
        const Setup nothing = [](QLabel&) {};
        QTest::newRow("Persian line") << kPersianLine << nothing;
        QTest::newRow("Latin line") << QStringLiteral("Group 12 | Ali Ahmadi") << nothing;
        QTest::newRow("digits and marks")
            << QStringLiteral("گروه ۱۲ | 1404/06/13 | \u200fABC\u200f") << nothing;
        QTest::newRow("two lines") << QStringLiteral("سرپرست:\nعلی احمدی") << nothing;
        // Without a buddy QLabel shows an ampersand as it is; the row with "&Name" covers the case
        // where it marks a shortcut.
        QTest::newRow("ampersand") << QStringLiteral("بنا & جوشکار") << nothing;
        QTest::newRow("tab") << QStringLiteral("a\tb") << nothing;
        QTest::newRow("spaces only") << QStringLiteral("   ") << nothing;
        QTest::newRow("empty") << QString() << nothing;
        QTest::newRow("longer than 2000 pixels") << kPersianLine.repeated(12) << nothing;
        QTest::newRow("right, absolute") << kPersianLine << Setup([](QLabel& label) {
            label.setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        });
        QTest::newRow("centred") << kPersianLine << Setup([](QLabel& label) {
            label.setAlignment(Qt::AlignCenter);
        });
        QTest::newRow("margin") << kPersianLine << Setup([](QLabel& label) { label.setMargin(7); });
        QTest::newRow("contents margins")
            << kPersianLine << Setup([](QLabel& label) { label.setContentsMargins(3, 5, 11, 2); });
        QTest::newRow("style sheet padding and font") << kPersianLine << Setup([](QLabel& label) {
            label.setStyleSheet(
                QStringLiteral("font-size: 13px; font-weight: bold; padding: 4px;"));
        });
        QTest::newRow("bold font") << kPersianLine << Setup([](QLabel& label) {
            QFont bold = label.font();
            bold.setBold(true);
            bold.setPointSize(14);
            label.setFont(bold);
        });
        QTest::newRow("minimum size")
            << QStringLiteral("x") << Setup([](QLabel& label) { label.setMinimumSize(120, 40); });
        QTest::newRow("right to left widget")
            << kPersianLine
            << Setup([](QLabel& label) { label.setLayoutDirection(Qt::RightToLeft); });
        QTest::newRow("word wrap")
            << kPersianLine << Setup([](QLabel& label) { label.setWordWrap(true); });
        QTest::newRow("word wrap, style sheet") << kPersianLine << Setup([](QLabel& label) {
            label.setWordWrap(true);
            label.setStyleSheet(QStringLiteral("font-size: 12px; padding: 3px; border: none;"));
        });
        // Of the widths asked for, 0, 40 and 120 lie below this minimum of 200 and the others
        // above it, so both sides of the limit are compared.
        QTest::newRow("word wrap, minimum width") << kPersianLine << Setup([](QLabel& label) {
            label.setWordWrap(true);
            label.setMinimumWidth(200);
        });
        // Left to QLabel's own measure.
        QTest::newRow("rich text") << QStringLiteral("<b>علی</b> احمدی") << nothing;
        QTest::newRow("indent") << kPersianLine << Setup([](QLabel& label) { label.setIndent(9); });
        QTest::newRow("frame") << kPersianLine << Setup([](QLabel& label) {
            label.setFrameShape(QFrame::Box);
            label.setLineWidth(2);
        });
        QTest::newRow("buddy without shortcut")
            << QStringLiteral("وضعیت اجرا:")
            << Setup([](QLabel& label) { label.setBuddy(label.parentWidget()); });
        QTest::newRow("buddy with shortcut")
            << QStringLiteral("&Name")
            << Setup([](QLabel& label) { label.setBuddy(label.parentWidget()); });
    }

    void measures_as_a_label_does()
    {
        QFETCH(QString, text);
        QFETCH(Setup, setup);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plain = new QLabel(text);
        auto* once = new MeasuredLabel(text);
        layout->addWidget(plain);
        layout->addWidget(once);
        // Setup must follow addWidget: the layout gives the labels their parent, and the buddy
        // rows pass label.parentWidget(). Run earlier, they would set a null buddy and test
        // nothing new.
        setup(*plain);
        setup(*once);
        window.show();
        // Lets the pending layout and style events run first, since same_measures also compares
        // the sizes the labels were really given.
        QApplication::processEvents();
        same_measures(*once, *plain);

        // Each change alone, measured after each.
        const QList<Setup> changes{
            [](QLabel& label) { label.setText(label.text() + QStringLiteral(" و بلوک ۳")); },
            [](QLabel& label) {
                QFont font = label.font();
                font.setPointSize(font.pointSize() + 3);
                label.setFont(font);
            },
            [](QLabel& label) { label.setContentsMargins(1, 2, 3, 4); },
            [](QLabel& label) { label.setMargin(label.margin() + 2); },
            [](QLabel& label) { label.setWordWrap(!label.wordWrap()); },
            [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignTop); },
            [](QLabel& label) { label.setMinimumWidth(label.minimumWidth() + 150); },
            [](QLabel& label) { label.setIndent(4); },
        };
        // The changes pile up on the same two labels, so later steps also test combinations. Some
        // depend on the row: word wrap is switched off where the setup had switched it on, and the
        // row with margin 7 goes on to 9.
        for (const Setup& change : changes) {
            change(*plain);
            change(*once);
            QApplication::processEvents();
            same_measures(*once, *plain);
        }
    }

    // Labels of one text share a measure only when set up alike: each of a row of captions, some
    // alike and some not, gives what a QLabel set up as it is gives.
    void labels_alike_share_a_measure()
    {
        const QString caption = QStringLiteral("درصد پیشرفت:");
        // The first two and the last are left as built. The last is therefore created after four
        // labels that have the same text but another font, margin, padding or minimum width, and
        // must still match an untouched QLabel.
        const QList<Setup> setups{
            [](QLabel&) {},
            [](QLabel&) {},
            [](QLabel& label) {
                QFont bold = label.font();
                bold.setBold(true);
                label.setFont(bold);
            },
            [](QLabel& label) { label.setContentsMargins(0, 0, 9, 0); },
            [](QLabel& label) { label.setStyleSheet(QStringLiteral("padding: 6px;")); },
            [](QLabel& label) { label.setMinimumWidth(140); },
            [](QLabel&) {},
        };
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QList<QPair<MeasuredLabel*, QLabel*>> pairs;
        for (const Setup& setup : setups) {
            auto* once = new MeasuredLabel(caption);
            auto* plain = new QLabel(caption);
            layout->addWidget(once);
            layout->addWidget(plain);
            setup(*once);
            setup(*plain);
            pairs.append({once, plain});
        }
        window.show();
        QApplication::processEvents();
        for (const auto& [once, plain] : std::as_const(pairs))
            same_measures(*once, *plain);
    }

    // To style sheets, accessibility and the widget tree it is a QLabel.
    void is_a_label_to_the_rest_of_the_program()
    {
        MeasuredLabel label(QStringLiteral("x"));
        // The name comes from the nearest class with Q_OBJECT. Adding that macro to MeasuredLabel
        // would give it a name of its own and fail here.
        QCOMPARE(label.metaObject()->className(), "QLabel");
        QVERIFY(qobject_cast<QLabel*>(&label));
    }
};

QTEST_MAIN(MeasuredLabelTest)
#include "test_measured_label.moc"
