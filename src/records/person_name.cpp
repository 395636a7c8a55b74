/*
 * Joins both name parts, then trims what an empty one leaves.
 */
#include "records/person_name.h"

namespace person_name {

QString full(const QString& first_name, const QString& last_name)
{
    return (first_name + QLatin1Char(' ') + last_name).trimmed();
}

}  // namespace person_name
