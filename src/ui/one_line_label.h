#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <optional>

// A label for one line of plain text that measures its text once for both of its size hints.
// QLabel measures its text three times (at its natural width, at no width and at the widest
// width) to find its size hints; for a line of plain text that does not wrap, all three give
// the same size. Measuring means shaping the whole text, and on a window of hundreds of long
// Persian lines that is most of the work of laying the window out. The size found is the one
// QLabel finds; it is kept until the text, font, margins, alignment or minimum size change.
// A label that wraps, shows rich text or a picture, has a buddy, an indent or a frame of its
// own is measured as QLabel measures it.
//
// The label is a QLabel to style sheets, accessibility and the widget tree: it declares no
// meta-object of its own.
class OneLineLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // Whether this label is one whose three measures are the same.
    bool measured_once() const;
    QSize size_of_line() const;

    struct Measure
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        QSize minimum;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;
    };
    mutable std::optional<Measure> measured_;
};
