/*
 * Turns a list of recorded changes into a read-only table in a dialog. The constructor builds the
 * heading, the table and the close button, then passes each change through table_line, which gets
 * its time from time_text and its field name and values from attendance_texts. The rows are filled
 * once, at construction, in the order of the list handed in; nothing is read or sorted here, so
 * newest first depends on the caller.
 */
#include "ui/attendance_history_dialog.h"

#include "calculations/jalali_date.h"
#include "ui/attendance_texts.h"
#include "ui/named.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace attendance_history_dialog {

QString time_text(const QString& changed_at)
{
    // The format must match the stored text exactly: "2025-08-01 14:05", without seconds, gives an
    // invalid time and is returned unchanged below.
    const QDateTime time = QDateTime::fromString(changed_at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const JalaliDate date = JalaliDate::from_gregorian(time.date());
    if (!time.isValid() || !date.is_valid())
        return changed_at;
    // Seconds are dropped: "2025-08-01 14:05:09" becomes "1404/05/10 14:05".
    return date.to_string() + u' ' + time.time().toString(QStringLiteral("HH:mm"));
}

QStringList table_line(const attendance_repository::AttendanceChange& change)
{
    // The order must follow the Column enum. The field goes along with both values because it
    // decides how they are worded.
    return {time_text(change.changed_at), attendance_texts::field_label(change.field),
            attendance_texts::field_value(change.field, change.old_value),
            attendance_texts::field_value(change.field, change.new_value)};
}

}  // namespace attendance_history_dialog

AttendanceHistoryDialog::AttendanceHistoryDialog(
    const QString& heading, const QList<attendance_repository::AttendanceChange>& changes,
    QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("attendance_history_dialog"));
    setWindowTitle(QStringLiteral("سابقه تغییرات"));
    resize(760, 420);

    auto* layout = new QVBoxLayout(this);
    auto* heading_label = named(new QLabel(heading), "heading_label");
    heading_label->setAccessibleName(QStringLiteral("ردیف"));
    layout->addWidget(heading_label);

    history_table = named(new QTableWidget(0, kColumnCount), "history_table");
    history_table->setAccessibleName(QStringLiteral("سابقه تغییرات"));
    history_table->setHorizontalHeaderLabels({QStringLiteral("زمان"), QStringLiteral("فیلد"),
                                              QStringLiteral("مقدار قبلی"),
                                              QStringLiteral("مقدار جدید")});
    history_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_table->verticalHeader()->hide();
    history_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows must exist before the loop, since setItem has no effect on a row the table does not
    // have.
    history_table->setRowCount(int(changes.size()));
    for (int row = 0; row < changes.size(); ++row) {
        const QStringList line = attendance_history_dialog::table_line(changes[row]);
        // Indexes the result of table_line by column, so a new column needs a text there as well
        // as an enum entry and a header label.
        for (int column = 0; column < kColumnCount; ++column)
            history_table->setItem(row, column, new QTableWidgetItem(line[column]));
    }
    layout->addWidget(history_table);

    auto* buttons = new QHBoxLayout();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    buttons->addStretch();
    buttons->addWidget(close_button);
    layout->addLayout(buttons);
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
}
