#pragma once

#include "support/dialog_recorder.h"
#include "support/program_folder.h"

#include <QDate>
#include <QObject>

#include <memory>

// The setup that test classes share. Before each test: a fresh program folder (unless the
// class asks for none), a dialog recorder in place of every message box, and "today" fixed
// to the class's day when it names one. After each test all of it is put back, the clock runs
// on the real date again (also where a test fixed another day itself), and no database
// connection may be left open.
//
// A test class derives from it instead of QObject. One that needs more before each test
// declares its own init() that calls TestFixture::init() first (likewise cleanup(), calling
// TestFixture::cleanup() last).
class TestFixture : public QObject
{
    Q_OBJECT

public:
    enum class Folder { Fresh, None };

    explicit TestFixture(QDate today = QDate(), Folder folder_mode = Folder::Fresh);

protected:
    // Null for a class that asked for no folder.
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<DialogRecorder> recorder;

protected Q_SLOTS:
    void init();
    void cleanup();

private:
    QDate today_;
    Folder folder_mode_;
};
