#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPair>

#include <optional>

// A label of plain text that remembers what measuring its text found, so that laying out a
// window of hundreds of long Persian lines shapes each text as few times as it can; shaping is
// most of the work of such a layout. Every size it gives is the one QLabel gives.
//   - A line that does not wrap is measured once for both size hints. QLabel measures it three
//     times (at its natural width, at no width and at the widest width), which for a line of
//     plain text gives the same size each time. Labels set up alike share the measure of a
//     line: a caption repeated in forty panels is measured once.
//   - A text that wraps remembers its height for each width asked: a layout asks the same few
//     widths again and again while it settles, and QLabel measures the text anew each time.
// What is remembered holds until the text, font, margins, alignment, wrapping, indent, frame,
// buddy or size limits change. A label of rich text or a picture is measured as QLabel measures
// it.
//
// The label is a QLabel to style sheets, accessibility and the widget tree: it declares no
// meta-object of its own.
class MeasuredLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    // Everything QLabel's measure reads, besides the width asked.
    struct Inputs
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int frame_width = 0;
        Qt::Alignment alignment;
        bool word_wrap = false;
        bool has_buddy = false;
        QSize minimum;
        QSize maximum;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpi = 0;

        bool operator==(const Inputs& other) const;
    };

    bool plain_text() const;
    // Whether this label is one whose three measures are the same.
    bool measured_once() const;
    Inputs inputs() const;
    // Forgets what was measured when anything it was measured with has changed.
    void check_inputs() const;
    QSize size_of_line() const;

    mutable std::optional<Inputs> inputs_;
    mutable std::optional<QSize> line_size_;
    mutable QList<QPair<int, int>> heights_;  // width, height; the latest first
};
