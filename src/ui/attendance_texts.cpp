/*
 * Maps stored attendance codes, column names and values to the wording the windows display. For
 * one column's value, field_value picks the conversion: statuses go to status_label, methods to
 * method_label, and the night-shift flag is worded on the spot. Status names themselves come from
 * attendance_status. The functions keep no changing state, and a code or column that method_label
 * or field_label does not know is returned as it came.
 */
#include "ui/attendance_texts.h"

#include "records/attendance_status.h"

namespace attendance_texts {

QString method_label(const std::optional<QString>& method)
{
    const QString code = method.value_or(QString());
    if (code == QLatin1String("manual"))
        return QStringLiteral("دستی");
    if (code == QLatin1String("automatic"))
        return QStringLiteral("خودکار");
    return code;
}

QString minute_count(std::optional<int> minutes)
{
    return QString::number(minutes.value_or(0));
}

QString status_label(const QVariant& status)
{
    if (status.isNull())
        return QString();
    return attendance_status::sheet_text(status.toString());
}

const QStringList& status_labels()
{
    return attendance_status::names();
}

std::optional<QString> status_code(const QString& text)
{
    return attendance_status::code_of(text);
}

QString field_label(const QString& field)
{
    struct Label
    {
        const char* field;
        const char* label;
    };
    // Searched from the top by exact name; a new stored column needs a line here, or its raw name
    // is displayed.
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
    // Null is caught first, since toInt would otherwise turn a null night_shift into 0 and show it
    // as a recorded "no".
    if (value.isNull())
        return QString();
    if (field == QLatin1String("status"))
        return status_label(value);
    if (field == QLatin1String("check_in_method") || field == QLatin1String("check_out_method"))
        return method_label(value.toString());
    // 1 shows as yes and 0 as no; a text that is not a number also converts to 0.
    if (field == QLatin1String("night_shift"))
        return value.toInt() != 0 ? QStringLiteral("بله") : QStringLiteral("خیر");
    return value.toString();
}

}  // namespace attendance_texts
