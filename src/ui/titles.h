/*
 * Each title is an inline constant, so the source files that include this header share one QString
 * object per title, whose text QStringLiteral lays out at compile time without a heap allocation.
 */
#pragma once

#include <QString>

// Message-box titles that several windows use, named once.
namespace titles {

inline const QString warning = QStringLiteral("هشدار");
inline const QString error = QStringLiteral("خطا");
inline const QString success = QStringLiteral("موفق");
inline const QString confirm_delete = QStringLiteral("تأیید حذف");
inline const QString save_succeeded = QStringLiteral("ذخیره موفق");
inline const QString invalid_time = QStringLiteral("ساعت نامعتبر");
inline const QString excel_export = QStringLiteral("خروجی Excel");
inline const QString pdf_export = QStringLiteral("خروجی PDF");

}  // namespace titles
