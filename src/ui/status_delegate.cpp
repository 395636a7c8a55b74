/*
 * Edits a status cell through a combo box: createEditor fills the list, setEditorData selects the
 * cell's present text and setModelData writes the selected text back.
 */
#include "ui/status_delegate.h"

#include "ui/attendance_texts.h"

#include <QComboBox>

QWidget* StatusDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const
{
    auto* editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("status_editor"));
    editor->addItems(attendance_texts::status_labels());
    // A choice made with the mouse or the keyboard ends the edit at once.
    connect(editor, &QComboBox::activated, this, [this, editor] {
        // The signals are not const while createEditor is, hence the casts. The commit has to come
        // first, because closing lets the view dispose of the editor that holds the choice.
        Q_EMIT const_cast<StatusDelegate*>(this)->commitData(editor);
        Q_EMIT const_cast<StatusDelegate*>(this)->closeEditor(editor);
    });
    return editor;
}

void StatusDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int found = combo->findText(index.data(Qt::DisplayRole).toString());
    // A text that is not among the labels selects the first entry.
    combo->setCurrentIndex(found < 0 ? 0 : found);
}

void StatusDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
