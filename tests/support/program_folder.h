#pragma once

#include "database/row.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>

// A fresh program folder for one test: a temporary folder set as the program folder, with
// resources/attendance.db copied from the real template that the build made. Packaged by
// default, like the build tree; from_source leaves out the resource folder.
class TestProgramFolder
{
public:
    enum class Mode { Packaged, FromSource };

    explicit TestProgramFolder(Mode mode = Mode::Packaged);
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    QString path() const;
    QString resource_folder() const;
    QString database_path() const;

    // Direct access for arranging and inspecting data, through its own connection.
    // Each call is committed at once; failures throw DatabaseError.
    void execute(const QString& sql, const QVariantList& values = {}) const;
    Rows query(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

    // Adds a group to the work plan of the date (making the plan when there is none), with its
    // members and areas in the order given; returns the group's id.
    qint64 add_plan_group(const QString& date, int number, const QVariant& supervisor,
                          const QVariant& description, const QList<int>& members,
                          const QList<int>& areas) const;

private:
    QTemporaryDir dir_;
};

// The text of the DatabaseError that the call throws, or "(no failure)" when it succeeds.
QString database_failure(const std::function<void()>& call);
