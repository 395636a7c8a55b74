/*
 * Holds the key order, header texts and fallback values that the Excel and PDF exports share. The
 * exports walk summary_keys(), take the header at the same index from total_headers() and fetch
 * each value through summary_value(). The lists are built on the first call and live until the
 * program ends, so the returned references stay valid.
 */
#include "reports/timesheet_record.h"

namespace timesheet_record {

const QStringList& summary_keys()
{
    static const QStringList keys{
        QStringLiteral("present"),  QStringLiteral("absent"), QStringLiteral("leave"),
        QStringLiteral("work"),     QStringLiteral("delay"),  QStringLiteral("early"),
        QStringLiteral("overtime"), QStringLiteral("night"),  QStringLiteral("holiday_work"),
        QStringLiteral("mission"),  QStringLiteral("balance")};
    return keys;
}

const QStringList& total_headers()
{
    // Entry i names the total under summary_keys()[i]; a key added, removed or moved there needs
    // the same change here.
    static const QStringList headers{QStringLiteral("حضور"),
                                     QStringLiteral("غیبت"),
                                     QStringLiteral("مرخصی"),
                                     QStringLiteral("کارکرد"),
                                     QStringLiteral("تأخیر"),
                                     QStringLiteral("تعجیل"),
                                     QStringLiteral("اضافهکاری"),
                                     QStringLiteral("شب‌کاری"),
                                     QStringLiteral("کار در روز تعطیل"),
                                     QStringLiteral("مأموریت"),
                                     QStringLiteral("مانده مرخصی سال")};
    return headers;
}

const QStringList& column_headers()
{
    // The PDF day table takes its column count from this list, whereas the Excel export has its
    // own last column and widths, to be changed along with it.
    static const QStringList headers{
        QStringLiteral("تاریخ"),           QStringLiteral("روز هفته"),
        QStringLiteral("نوع روز"),         QStringLiteral("وضعیت"),
        QStringLiteral("ساعت ورود"),       QStringLiteral("ساعت خروج"),
        QStringLiteral("کارکرد"),          QStringLiteral("تأخیر"),
        QStringLiteral("تعجیل"),           QStringLiteral("اضافهکاری"),
        QStringLiteral("شب‌کاری"), QStringLiteral("کار در روز تعطیل"),
        QStringLiteral("مرخصی"),           QStringLiteral("توضیحات")};
    return headers;
}

QVariant summary_value(const TimesheetSummary& summary, const QString& key)
{
    const auto found = summary.constFind(key);
    // A stored text is returned as it is, even an empty one; the fallbacks below apply only when
    // the key is absent.
    if (found != summary.constEnd())
        return *found;
    if (key == QLatin1String("balance"))
        return QString();
    const bool day_count = key == QLatin1String("present") || key == QLatin1String("absent") ||
                           key == QLatin1String("leave") || key == QLatin1String("mission");
    // Both branches are wrapped in QVariant to give the conditional one type. A missing "leave"
    // gives the number 0, a missing "delay" the text "00:00", as does a key that is not in the
    // list.
    return day_count ? QVariant(0) : QVariant(QStringLiteral("00:00"));
}

}  // namespace timesheet_record
