/*
 * Works out in one function where a page goes and how large its image is, from numbers alone.
 */
#include "ui/printed_page.h"

#include <algorithm>
#include <cmath>

namespace printed_page {

Placement place(const QSizeF& page, const QRect& area, int dots_per_inch)
{
    if (page.width() <= 0 || page.height() <= 0 || area.isEmpty())
        return {};
    // A 600 by 800 page in a 1200 by 1200 area scales by 1.5 to 900 by 1200, with 150 free on the
    // left and right.
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    // Rounded, never past the area: the side that limits the scale fills the area exactly.
    const QSize size(std::min(area.width(), int(std::lround(page.width() * scale))),
                     std::min(area.height(), int(std::lround(page.height() * scale))));
    // A very thin page can round to a side of 0.
    if (size.isEmpty())
        return {};
    const QPoint corner(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2);
    if (dots_per_inch <= max_render_dpi)
        return {QRect(corner, size), size};
    // At 1200 dpi the image has half the target's width and height.
    const double reduce = double(max_render_dpi) / dots_per_inch;
    return {QRect(corner, size), QSize(std::max(1, int(std::lround(size.width() * reduce))),
                                       std::max(1, int(std::lround(size.height() * reduce))))};
}

}  // namespace printed_page
