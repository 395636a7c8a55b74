/*
 * Joins a fixed Persian prefix and the id in plain decimal digits; no record is looked up.
 */
#include "ui/missing_records.h"

namespace missing_records {

QString person_text(qint64 personnel_id)
{
    return QStringLiteral("پرسنل شماره ") + QString::number(personnel_id);
}

QString area_text(qint64 work_area_id)
{
    return QStringLiteral("ناحیه شماره ") + QString::number(work_area_id);
}

}  // namespace missing_records
