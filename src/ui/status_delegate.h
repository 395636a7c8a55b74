#pragma once

#include "ui/remembered_size_delegate.h"

// Cell editor of the attendance status: a drop-down of the four statuses ("حاضر", "غایب",
// "مرخصی", "مأموریت"). Choosing one writes its name into the cell at once; the window turns
// the name into its stored code. The four names fill a column sized to its contents: their
// sizes are measured once (RememberedSizeDelegate).
class StatusDelegate final : public RememberedSizeDelegate
{
    Q_OBJECT

public:
    using RememberedSizeDelegate::RememberedSizeDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
