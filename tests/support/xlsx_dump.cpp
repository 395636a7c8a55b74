/*
 * Reads a workbook by running a Python script that prints it as JSON, then picks sheets, cells and
 * print settings out of that object. Each call of dump_xlsx starts a new process, so a test that
 * looks at several cells should keep the sheet. The pickers do not fail on a missing key: it
 * becomes an empty object or text, or a stand-by value.
 */
#include "support/xlsx_dump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <stdexcept>

QJsonObject dump_xlsx(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_TEST_SUPPORT "/dump_xlsx.py"), path});
    // The wait of up to 60 seconds also fails when Python could not be started. A crash and a
    // non-zero exit code are told apart from success here, and what the script wrote to standard
    // error goes into the exception.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        throw std::runtime_error("openpyxl could not read " + path.toStdString() + ": " +
                                 python.readAllStandardError().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(python.readAllStandardOutput(), &error);
    // The script may end well and still print something that is not JSON; without this check that
    // would look like an empty workbook.
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("unreadable dump: " + error.errorString().toStdString());
    return document.object();
}

QJsonObject first_sheet(const QString& path)
{
    // With no sheets the chain ends in an empty object, so later look-ups give empty values
    // instead of an exception.
    return dump_xlsx(path).value(QStringLiteral("sheets")).toArray().first().toObject();
}

QJsonObject cell(const QJsonObject& sheet, const QString& coordinate)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(coordinate).toObject();
}

QStringList page_setup(const QJsonObject& sheet)
{
    QStringList lines;
    // The order here and of the margins below must match report_page_setup(), because the two
    // lists are compared entry by entry.
    for (const char* name : {"orientation", "paper_size", "fit_to_page", "fit_to_width",
                             "fit_to_height", "horizontal_centered"}) {
        const QJsonValue value = sheet.value(QLatin1String(name));
        // A number is written in its shortest form, so 9.0 becomes "9". A null or a missing
        // setting becomes "(none)", which keeps it apart from "no" and "0".
        lines.append(QLatin1String(name) + QStringLiteral(": ") +
                     (value.isBool()     ? QString::fromLatin1(value.toBool() ? "yes" : "no")
                      : value.isDouble() ? QString::number(value.toDouble())
                                         : value.toString(QStringLiteral("(none)"))));
    }
    const QJsonObject margins = sheet.value(QStringLiteral("margins")).toObject();
    // A missing margin reads as 0, which differs from each of the expected margins.
    for (const char* side : {"left", "right", "top", "bottom", "header", "footer"})
        lines.append(QStringLiteral("margin ") + QLatin1String(side) + QStringLiteral(": ") +
                     QString::number(margins.value(QLatin1String(side)).toDouble()));
    return lines;
}

QStringList report_page_setup()
{
    // A height of 0 pages puts no limit on the pages downwards, while the width is held to one.
    return {QStringLiteral("orientation: landscape"), QStringLiteral("paper_size: 9"),
            QStringLiteral("fit_to_page: yes"),       QStringLiteral("fit_to_width: 1"),
            QStringLiteral("fit_to_height: 0"),       QStringLiteral("horizontal_centered: yes"),
            QStringLiteral("margin left: 0.3"),       QStringLiteral("margin right: 0.3"),
            QStringLiteral("margin top: 0.5"),        QStringLiteral("margin bottom: 0.5"),
            QStringLiteral("margin header: 0.2"),     QStringLiteral("margin footer: 0.2")};
}

namespace {

// Goes down part, section and "text"; if a level is missing the result is an empty string, the
// same as for an empty section.
QString section_text(const QJsonObject& sheet, const QString& part, const QString& section)
{
    return sheet.value(part)
        .toObject()
        .value(section)
        .toObject()
        .value(QStringLiteral("text"))
        .toString();
}

}  // namespace

QString footer_text(const QJsonObject& sheet, const QString& section)
{
    return section_text(sheet, QStringLiteral("footer"), section);
}

QString header_text(const QJsonObject& sheet, const QString& section)
{
    return section_text(sheet, QStringLiteral("header"), section);
}
