#include "ui/remembered_size_delegate.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {

constexpr qsizetype kMostRemembered = 50000;

}  // namespace

bool RememberedSizeDelegate::Key::operator==(const Key& other) const
{
    return text == other.text && style == other.style && rect == other.rect &&
           features == other.features && alignment == other.alignment &&
           direction == other.direction && elide == other.elide &&
           decoration_position == other.decoration_position && check_state == other.check_state &&
           font == other.font;
}

// The font is left to the comparison: the items of one list share one font.
size_t qHash(const RememberedSizeDelegate::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.features, key.check_state, key.alignment,
                      key.rect.width());
}

QSize RememberedSizeDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    if (index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // An icon's size is its own; a check box's is the style's (with its state, in the key).
    if (item.features & QStyleOptionViewItem::HasDecoration)
        return QStyledItemDelegate::sizeHint(option, index);

    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    Key key{item.text,
            item.font,
            style,
            item.rect,
            int(item.features),
            int(item.displayAlignment),
            int(item.direction),
            int(item.textElideMode),
            int(item.decorationPosition),
            int(item.checkState)};
    const auto found = sizes_.constFind(key);
    if (found != sizes_.constEnd())
        return *found;
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
    if (sizes_.size() >= kMostRemembered)  // texts of lists long gone are let go now and then
        sizes_.clear();
    sizes_.insert(std::move(key), size);
    return size;
}
