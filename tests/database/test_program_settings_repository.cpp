/*
 * Checks that a setting stored under a text key reads back exactly, that a second write to a key
 * replaces the first, and that database errors reach the caller. Values go in through set_setting
 * and come back through get_setting, while SQL run on the folder looks at the table itself, so a
 * mistake shared by writer and reader would still show. The expected row counts rely on each test
 * starting with an empty table.
 */
#include "database/program_settings_repository.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"

#include <QTest>

#include <optional>

using namespace program_settings_repository;

class ProgramSettingsRepositoryTest : public TestFixture
{
    Q_OBJECT

    int stored_count() const
    {
        return folder->scalar("SELECT count(*) FROM program_settings").toInt();
    }

private Q_SLOTS:
    void a_key_never_set_reads_nothing()
    {
        QCOMPARE(get_setting("import/last_folder"), std::optional<QString>());
        // With another key stored, the miss has to come from comparing keys, not from an empty
        // table.
        set_setting("import/last_column", "2");
        QCOMPARE(get_setting("import/last_folder"), std::optional<QString>());
        QCOMPARE(get_setting(QString()), std::optional<QString>());
    }

    // What is stored reads back exactly: no trimming, an empty value is a value.
    void a_value_reads_back_as_stored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "import/last_folder"
                               << "/home/site/clock";
        QTest::newRow("empty value") << "import/last_folder"
                                     << "";
        QTest::newRow("white space kept") << " key "
                                          << "  a\tb  ";
        QTest::newRow("lines") << "notes"
                               << "first\nsecond\r\n";
        QTest::newRow("Persian") << "پوشه"
                                 << "C:\\کارگاه\\ساعت";
        // One text serves as both key and value, so it must survive as a stored value and as a
        // search term.
        for (const HostileText& hostile : hostile_texts())
            QTest::addRow("%s as key and value", hostile.name) << hostile.text << hostile.text;
    }
    void a_value_reads_back_as_stored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        set_setting(key, value);
        const std::optional<QString> read = get_setting(key);
        QVERIFY(read.has_value());
        // A null and an empty QString compare equal, so for the empty value it is has_value()
        // above that tells a stored "" from a missing key.
        QCOMPARE(*read, value);
        QCOMPARE(
            folder->scalar("SELECT value FROM program_settings WHERE key = ?", {key}).toString(),
            value);
        QCOMPARE(stored_count(), 1);
    }

    // Setting a key again replaces its value and nothing else; keys differ by case and by
    // their spaces.
    void setting_again_replaces_that_keys_value_only()
    {
        set_setting("folder", "a");
        set_setting("Folder", "b");
        set_setting("folder ", "c");
        // The fourth write hits the first key: "a" becomes "d" and the count stays at 3. Ignoring
        // case or trimming spaces would merge keys and lower the count.
        set_setting("folder", "d");
        QCOMPARE(get_setting("folder"), std::optional<QString>("d"));
        QCOMPARE(get_setting("Folder"), std::optional<QString>("b"));
        QCOMPARE(get_setting("folder "), std::optional<QString>("c"));
        QCOMPARE(stored_count(), 3);
    }

    void failures_reach_the_caller_with_the_databases_text()
    {
        folder->execute("DROP TABLE program_settings");
        const QString missing = QStringLiteral("no such table: program_settings");
        QCOMPARE(database_failure([] { get_setting("folder"); }), missing);
        QCOMPARE(database_failure([] { set_setting("folder", "a"); }), missing);
    }
};

QTEST_GUILESS_MAIN(ProgramSettingsRepositoryTest)
#include "test_program_settings_repository.moc"
