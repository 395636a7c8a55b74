#pragma once

#include <QStyledItemDelegate>

// Cell editor of the attendance status: a drop-down of the four statuses ("حاضر", "غایب",
// "مرخصی", "مأموریت"). Choosing one writes its name into the cell at once; the window turns
// the name into its stored code.
class StatusDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
