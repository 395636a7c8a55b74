/*
 * Translates between stored status codes and their Persian names through two parallel lists: a
 * lookup finds a text's position in one list and reads the other at that position. The two display
 * functions build on name_of() and differ only in their fallback.
 */
#include "records/attendance_status.h"

namespace attendance_status {

const QStringList& codes()
{
    static const QStringList list{QStringLiteral("present"), QStringLiteral("absent"),
                                  QStringLiteral("leave"), QStringLiteral("mission")};
    return list;
}

const QStringList& names()
{
    // Must keep the order of codes(), since only the shared index links the two: "leave" at index
    // 2 gives "مرخصی".
    static const QStringList list{QStringLiteral("حاضر"), QStringLiteral("غایب"),
                                  QStringLiteral("مرخصی"), QStringLiteral("مأموریت")};
    return list;
}

bool is_known(const QString& code)
{
    return codes().contains(code);
}

std::optional<QString> name_of(const QString& code)
{
    const qsizetype index = codes().indexOf(code);
    if (index < 0)
        return std::nullopt;
    return names()[index];
}

std::optional<QString> code_of(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Matches are whole and case-sensitive: " present " is trimmed and found among the codes,
    // while "Present" finds nothing.
    qsizetype index = names().indexOf(trimmed);
    if (index < 0)
        index = codes().indexOf(trimmed);
    if (index < 0)
        return std::nullopt;
    return codes()[index];
}

QString sheet_text(const std::optional<QString>& status)
{
    if (!status)
        return QString();
    return name_of(*status).value_or(*status);
}

QString report_text(const std::optional<QString>& status)
{
    return name_of(status.value_or(QString())).value_or(QStringLiteral("بدون ثبت"));
}

}  // namespace attendance_status
