/*
 * Answers both size hints from one remembered measurement when the label is plain enough, and
 * hands the question to QLabel otherwise. measured_once picks the path; size_of_line compares what
 * it remembers with the label's present state and measures again when something differs. That
 * comparison runs on each call, so no setter has to clear the stored size.
 */
#include "ui/one_line_label.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>

bool OneLineLabel::measured_once() const
{
    // A negative indent adds nothing as long as there is no frame, which is why the two are tested
    // together.
    if (wordWrap() || indent() >= 0 || frameWidth() != 0 || buddy() || text().isEmpty() ||
        !pixmap().isNull() || movie() || !picture().isNull())
        return false;
    switch (textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(text());
    default:
        return false;
    }
}

QSize OneLineLabel::size_of_line() const
{
    // A style sheet can change the font, so it has to be applied before font() is read below.
    ensurePolished();
    const QString shown = text();
    const QFont shown_font = font();
    const QMargins margins = contentsMargins();
    const Qt::LayoutDirection direction = layoutDirection();
    if (measured_ && measured_->text == shown && measured_->font == shown_font &&
        measured_->margins == margins && measured_->margin == margin() &&
        measured_->minimum == minimumSize() && measured_->alignment == alignment() &&
        measured_->direction == direction)
        return measured_->size;

    // As QLabel measures a line of plain text at its natural width: within 2000 pixels less
    // the margins, aligned as shown but never centred (centring only rounds).
    const QFontMetrics metrics = fontMetrics();
    const int extra = 2 * margin();
    const int width = qMax(0, 2000 - (extra + margins.left() + margins.right()));
    const Qt::LayoutDirection text_direction =
        shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment shown_alignment = QStyle::visualAlignment(text_direction, alignment()) &
                                          ~Qt::Alignment(Qt::AlignVCenter | Qt::AlignHCenter);
    // QLabel lays its text out with tabs expanded.
    const int flags = int(shown_alignment) | Qt::TextExpandTabs;
    const QRect bounds = metrics.boundingRect(0, 0, width, 2000, flags, shown);
    // Text of 300 by 20 with a margin of 4 and contents margins of 10 gives 328 by 48 before the
    // minimum size is applied.
    const QSize size = (QSize(bounds.width() + extra, bounds.height() + extra) +
                        QSize(margins.left() + margins.right(), margins.top() + margins.bottom()))
                           .expandedTo(minimumSize());
    measured_ =
        Measure{shown, shown_font, margins, margin(), minimumSize(), alignment(), direction, size};
    return size;
}

QSize OneLineLabel::sizeHint() const
{
    return measured_once() ? size_of_line() : QLabel::sizeHint();
}

QSize OneLineLabel::minimumSizeHint() const
{
    return measured_once() ? size_of_line() : QLabel::minimumSizeHint();
}
