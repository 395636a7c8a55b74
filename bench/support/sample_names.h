#pragma once

#include <QString>

#include <cstddef>

// Persian first and last names, positions and work states that the benchmarks' made-up
// projects and reports draw from.
namespace sample_names {

inline const char* const first_names[] = {"علی",   "محمد", "حسین",  "رضا",   "مهدی", "حسن",
                                          "امیر",  "سعید", "مجید",  "جواد",  "احمد", "مصطفی",
                                          "حمید",  "وحید", "کریم",  "ناصر",  "یوسف", "بهروز",
                                          "فرهاد", "کاوه", "سامان", "پیمان", "بابک", "رامین"};
inline const char* const last_names[] = {
    "محمدی",  "حسینی", "احمدی", "رضایی", "کریمی", "موسوی",   "جعفری",  "صادقی",  "رحیمی",
    "نوری",   "کاظمی", "قاسمی", "عباسی", "مرادی", "سلیمانی", "یزدانی", "فرهادی", "اکبری",
    "بهرامی", "شریفی", "طاهری", "زارعی", "نظری",  "حیدری",   "توکلی",  "امینی"};
inline const char* const positions[] = {"بنا",           "کارگر ساده", "برقکار",  "جوشکار",
                                        "آرماتوربند",    "قالب بند",   "لوله کش", "نقاش",
                                        "کاشی کار",      "گچ کار",     "راننده",  "اپراتور جرثقیل",
                                        "سرپرست کارگاه", "نقشه بردار", "تکنسین",  "انباردار"};
inline const char* const statuses[] = {"انجام شد", "در حال انجام", "انجام نشد", "متوقف شد"};

// The entry at index, counting round the list.
template <std::size_t N>
QString pick(const char* const (&names)[N], int index)
{
    return QString::fromUtf8(names[std::size_t(index) % N]);
}

}  // namespace sample_names
