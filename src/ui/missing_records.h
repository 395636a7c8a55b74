#pragma once

#include <QString>
#include <QtGlobal>

// The texts that stand for a person or a work area that a stored plan names by an id whose
// record has been deleted since: every window that shows a plan names them the same way.
namespace missing_records {

// "پرسنل شماره " and the personnel id.
QString person_text(qint64 personnel_id);
// "ناحیه شماره " and the work-area id.
QString area_text(qint64 work_area_id);

}  // namespace missing_records
