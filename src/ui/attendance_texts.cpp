#include "ui/attendance_texts.h"

namespace attendance_texts {

QString method_label(const QVariant& method)
{
    const QString code = method.toString();
    if (code == QLatin1String("manual"))
        return QStringLiteral("دستی");
    if (code == QLatin1String("automatic"))
        return QStringLiteral("خودکار");
    return code;
}

QString minute_count(const QVariant& minutes) { return QString::number(minutes.toLongLong()); }

} // namespace attendance_texts
