/*
 * Edits a time cell as four bare digits and stores it as HH:MM. setEditorData drops the colon, so
 * 08:30 is edited as 0830, and setModelData puts it back after checking the digits, the range and,
 * for check-in and check-out, the order against the row's other time. A refused entry returns
 * before setData, which is how the cell keeps its old value.
 */
#include "ui/time_delegate.h"

#include "calculations/time_text.h"
#include "ui/dialogs.h"
#include "ui/titles.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Compares with '0' to '9' because QChar::isDigit would also accept Persian digits. An empty text
// gives true, so the caller checks the length as well.
bool all_ascii_digits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

QWidget* TimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setMaxLength(4);
    // Accepts 0000 to 2359. The pattern is static, so it is built once for all editors, while each
    // validator belongs to its editor and is deleted with it.
    static const QRegularExpression pattern(
        QStringLiteral("((0[0-9])|(1[0-9])|(2[0-3]))[0-5][0-9]"));
    editor->setValidator(new QRegularExpressionValidator(pattern, editor));
    return editor;
}

void TimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        line->clear();
        return;
    }
    line->setText(QString(text).remove(u':'));
    // With everything selected, the first digit typed replaces the old time.
    line->selectAll();
}

void TimeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    if (text.isEmpty()) {
        // Emptying the editor clears the cell, with no check against the other time.
        model->setData(index, QString(), Qt::EditRole);
        return;
    }
    // This does not rely on the editor's validator: an unfinished 083 leaves the cell unchanged.
    if (text.size() != 4 || !all_ascii_digits(text))
        return;
    const int hour = text.left(2).toInt();
    const int minute = text.right(2).toInt();
    if (hour > 23 || minute > 59)
        return;
    // Both parts are padded to two digits, so 0805 becomes 08:05.
    const QString time = QStringLiteral("%1:%2")
                             .arg(hour, 2, 10, QLatin1Char('0'))
                             .arg(minute, 2, 10, QLatin1Char('0'));

    const int column = index.column();
    if (column != kCheckInColumn && column != kCheckOutColumn) {
        model->setData(index, time, Qt::EditRole);
        return;
    }
    const int other_column = column == kCheckInColumn ? kCheckOutColumn : kCheckInColumn;
    const QString other = index.siblingAtColumn(other_column).data(Qt::DisplayRole).toString();
    // The order matters only when the other time is filled in and the row does not run overnight;
    // an unset runs_overnight counts as not overnight. With a check-in of 09:00 (540 minutes), a
    // check-out of 0830 (510) is refused, while 0900 passes because equal times are allowed.
    if (!other.isEmpty() && !(runs_overnight && runs_overnight(index.row()))) {
        const auto other_time = time_text::split_hour_minute(other);
        // If the other time cannot be read, the order cannot be judged and the entry is dropped.
        if (!other_time)
            return;
        const int minutes = hour * 60 + minute;
        const int other_minutes = other_time->minutes();
        if (column == kCheckInColumn && minutes > other_minutes) {
            dialogs::warning(editor, titles::invalid_time,
                             QStringLiteral("ساعت ورود نمیتواند بعد از ساعت خروج باشد."));
            return;
        }
        if (column == kCheckOutColumn && minutes < other_minutes) {
            dialogs::warning(editor, titles::invalid_time,
                             QStringLiteral("ساعت خروج نمیتواند قبل از ساعت ورود باشد."));
            return;
        }
    }
    model->setData(index, time, Qt::EditRole);
}
