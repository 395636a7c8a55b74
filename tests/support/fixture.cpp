/*
 * Brackets each test with a set-up of clock, folder and recorder and a matching take-down that
 * ends in a check for open connections.
 */
#include "support/fixture.h"

#include "calculations/app_clock.h"
#include "database/connection.h"

#include <QTest>

TestFixture::TestFixture(QDate today, Folder folder_mode) : today_(today), folder_mode_(folder_mode)
{}

void TestFixture::init()
{
    app_clock::set_fixed_today(today_);
    if (folder_mode_ == Folder::Fresh)
        folder = std::make_unique<TestProgramFolder>();
    recorder = std::make_unique<DialogRecorder>();
}

void TestFixture::cleanup()
{
    // Reverse order of init(); resetting a folder that was never made does nothing.
    recorder.reset();
    folder.reset();
    app_clock::set_fixed_today(QDate());
    // Every store call closes its connection, whatever the test made it do.
    QCOMPARE(connection::open_connection_count(), 0);
}
