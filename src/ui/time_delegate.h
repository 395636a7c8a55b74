#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Cell editor of the check-in (column 4) and check-out (column 5) columns: the user types a
// time as four digits (0830); accepted times are written back as HH:MM. A check-in later than
// the row's check-out, or a check-out earlier than its check-in, is refused with a warning;
// any other refusal is silent and leaves the cell as it was. A row that runs overnight (a night
// shift) takes a check-out earlier than its check-in as the next morning's: no order check.
class TimeDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kCheckInColumn = 4;
    static constexpr int kCheckOutColumn = 5;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the row of a cell runs overnight; unset, no row does.
    std::function<bool(int row)> runs_overnight;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
