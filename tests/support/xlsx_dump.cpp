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
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0)
        throw std::runtime_error("openpyxl could not read " + path.toStdString() + ": "
                                 + python.readAllStandardError().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(python.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("unreadable dump: " + error.errorString().toStdString());
    return document.object();
}

QJsonObject first_sheet(const QString& path)
{
    return dump_xlsx(path).value(QStringLiteral("sheets")).toArray().first().toObject();
}

QJsonObject cell(const QJsonObject& sheet, const QString& coordinate)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(coordinate).toObject();
}
