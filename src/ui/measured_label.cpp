#include "ui/measured_label.h"

#include <QFontMetrics>
#include <QHash>
#include <QStyle>
#include <QTextDocument>

namespace {

// Heights remembered for this many widths; a layout settling asks two or three.
constexpr qsizetype kRememberedWidths = 8;
// Texts whose line sizes all labels share; beyond this many they are all forgotten at once.
constexpr qsizetype kSharedTexts = 512;

}  // namespace

bool MeasuredLabel::Inputs::operator==(const Inputs& other) const
{
    return text == other.text && font == other.font && margins == other.margins &&
           margin == other.margin && indent == other.indent && frame_width == other.frame_width &&
           alignment == other.alignment && word_wrap == other.word_wrap &&
           has_buddy == other.has_buddy && minimum == other.minimum && maximum == other.maximum &&
           direction == other.direction && dpi == other.dpi;
}

bool MeasuredLabel::plain_text() const
{
    if (text().isEmpty() || !pixmap().isNull() || movie() || !picture().isNull())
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

// A buddy changes the measure only through a shortcut, which needs an '&' in the text.
bool MeasuredLabel::measured_once() const
{
    return plain_text() && !wordWrap() && indent() < 0 && frameWidth() == 0 &&
           (!buddy() || !text().contains(u'&'));
}

MeasuredLabel::Inputs MeasuredLabel::inputs() const
{
    return Inputs{text(),        font(),        contentsMargins(),
                  margin(),      indent(),      frameWidth(),
                  alignment(),   wordWrap(),    buddy() != nullptr,
                  minimumSize(), maximumSize(), layoutDirection(),
                  logicalDpiY()};
}

void MeasuredLabel::check_inputs() const
{
    Inputs now = inputs();
    if (inputs_ && *inputs_ == now)
        return;
    inputs_ = std::move(now);
    line_size_.reset();
    heights_.clear();
}

QSize MeasuredLabel::size_of_line() const
{
    ensurePolished();
    check_inputs();
    if (line_size_)
        return *line_size_;
    // What any label set up alike has measured.
    static QHash<QString, QList<QPair<Inputs, QSize>>> shared;
    QList<QPair<Inputs, QSize>>& alike = shared[inputs_->text];
    for (const QPair<Inputs, QSize>& measured : std::as_const(alike))
        if (measured.first == *inputs_) {
            line_size_ = measured.second;
            return *line_size_;
        }

    // As QLabel measures a line of plain text at its natural width: within 2000 pixels less
    // the margins, aligned as shown but never centred (centring only rounds), tabs expanded.
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin();
    const int width = qMax(0, 2000 - (extra + margins.left() + margins.right()));
    const Qt::LayoutDirection text_direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment shown_alignment = QStyle::visualAlignment(text_direction, alignment()) &
                                          ~Qt::Alignment(Qt::AlignVCenter | Qt::AlignHCenter);
    const int flags = int(shown_alignment) | Qt::TextExpandTabs;
    const QRect bounds = fontMetrics().boundingRect(0, 0, width, 2000, flags, text());
    line_size_ = (QSize(bounds.width() + extra, bounds.height() + extra) +
                  QSize(margins.left() + margins.right(), margins.top() + margins.bottom()))
                     .expandedTo(minimumSize());
    if (shared.size() > kSharedTexts) {
        shared.clear();
        shared.insert(inputs_->text, {{*inputs_, *line_size_}});
    } else {
        alike.append({*inputs_, *line_size_});
    }
    return *line_size_;
}

QSize MeasuredLabel::sizeHint() const
{
    return measured_once() ? size_of_line() : QLabel::sizeHint();
}

QSize MeasuredLabel::minimumSizeHint() const
{
    return measured_once() ? size_of_line() : QLabel::minimumSizeHint();
}

int MeasuredLabel::heightForWidth(int width) const
{
    if (!plain_text())
        return QLabel::heightForWidth(width);
    ensurePolished();
    check_inputs();
    for (qsizetype i = 0; i < heights_.size(); ++i)
        if (heights_[i].first == width) {
            const QPair<int, int> found = heights_[i];
            heights_.move(i, 0);
            return found.second;
        }
    const int height = QLabel::heightForWidth(width);
    heights_.prepend({width, height});
    if (heights_.size() > kRememberedWidths)
        heights_.removeLast();
    return height;
}
