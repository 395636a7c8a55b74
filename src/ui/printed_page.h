#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

// Where a page of a PDF document goes on a printer page, and at what size it is rendered.
// Printing a PDF through Qt means rendering its pages to images and painting those; this is
// the geometry of that, kept apart from the painting so it can be checked without a printer.
namespace printed_page {

struct Placement
{
    // The rectangle the page is painted into, in the printer's device pixels.
    QRect target;
    // The size of the image to render the page at: the target's own size, so that one image
    // pixel falls on one printer dot and nothing is resampled when it is painted; on a printer
    // of more than max_render_dpi, the size at max_render_dpi, scaled up evenly when painted.
    QSize render_size;
};

// Places a page of the given size (in points; only its shape matters) into the printable area
// (in device pixels at the printer's resolution): as large as fits, with its proportions
// kept, centred in the area. A page or an area without size gives an empty placement.
// dots_per_inch is the printer's resolution (0: not known, render at the target's size).
//
// Above 600 dpi an A4 page image would take 500 MB and more (and a print preview keeps every
// page's image), for no difference a printed text page shows: such pages are rendered at 600.
inline constexpr int max_render_dpi = 600;
Placement place(const QSizeF& page, const QRect& area, int dots_per_inch = 0);

}  // namespace printed_page
