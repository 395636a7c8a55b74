#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QStyle;

// Draws and edits items exactly as QStyledItemDelegate does, and remembers the size each text
// needs. A column sized to its contents asks the delegate for the size of up to 1,000 items
// each time it is laid out, and the style lays each text out anew to answer; in a list of
// thousands of persons the same names, positions and flags come back again and again. The size
// of a text item depends only on what the remembered key holds (text, font, alignment,
// direction, wrapping, the item's rectangle, its features, the state of its check box and the
// style), so a remembered size is the one the style would give. Items with an icon or a size of
// their own are measured every time.
class RememberedSizeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Everything of an item's option that the style's size of a plain text item reads.
    struct Key
    {
        QString text;
        QFont font;
        const QStyle* style = nullptr;
        QRect rect;
        int features = 0;
        int alignment = 0;
        int direction = 0;
        int elide = 0;
        int decoration_position = 0;
        // A style is given the item's check state with its check box and may size them apart.
        int check_state = 0;

        bool operator==(const Key& other) const;
    };

private:
    mutable QHash<Key, QSize> sizes_;
};

size_t qHash(const RememberedSizeDelegate::Key& key, size_t seed = 0) noexcept;
