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

QString minute_count(const QVariant& minutes)
{
    return QString::number(minutes.toLongLong());
}

QString status_label(const QVariant& status)
{
    if (status.isNull())
        return QString();
    const QString code = status.toString();
    if (code == QLatin1String("present"))
        return QStringLiteral("حاضر");
    if (code == QLatin1String("absent"))
        return QStringLiteral("غایب");
    if (code == QLatin1String("leave"))
        return QStringLiteral("مرخصی");
    if (code == QLatin1String("mission"))
        return QStringLiteral("مأموریت");
    return code;
}

const QStringList& status_labels()
{
    static const QStringList labels{QStringLiteral("حاضر"), QStringLiteral("غایب"),
                                    QStringLiteral("مرخصی"), QStringLiteral("مأموریت")};
    return labels;
}

std::optional<QString> status_code(const QString& text)
{
    static const QStringList codes{QStringLiteral("present"), QStringLiteral("absent"),
                                   QStringLiteral("leave"), QStringLiteral("mission")};
    const QString trimmed = text.trimmed();
    qsizetype index = status_labels().indexOf(trimmed);
    if (index < 0)
        index = codes.indexOf(trimmed);
    if (index < 0)
        return std::nullopt;
    return codes[index];
}

QString field_label(const QString& field)
{
    struct Label
    {
        const char* field;
        const char* label;
    };
    static const Label labels[] = {
        {"status", "وضعیت"},
        {"check_in", "ساعت ورود"},
        {"check_out", "ساعت خروج"},
        {"check_in_method", "روش ثبت ورود"},
        {"check_out_method", "روش ثبت خروج"},
        {"delay_minutes", "تأخیر"},
        {"early_leave_minutes", "تعجیل"},
        {"work_minutes", "کارکرد"},
        {"overtime_minutes", "اضافه‌کاری"},
        {"note", "توضیحات"},
        {"leave_minutes", "مرخصی ساعتی"},
        {"night_shift", "شب‌کاری"},
        {"holiday_work_minutes", "کار در روز تعطیل"},
        {"night_minutes", "دقایق شب‌کاری"},
    };
    for (const Label& label : labels)
        if (field == QLatin1String(label.field))
            return QString::fromUtf8(label.label);
    return field;
}

QString field_value(const QString& field, const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (field == QLatin1String("status"))
        return status_label(value);
    if (field == QLatin1String("check_in_method") || field == QLatin1String("check_out_method"))
        return method_label(value);
    if (field == QLatin1String("night_shift"))
        return value.toInt() != 0 ? QStringLiteral("بله") : QStringLiteral("خیر");
    return value.toString();
}

}  // namespace attendance_texts
