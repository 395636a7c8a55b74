/*
 * Builds a small form for one holiday and hands back what was entered through date(), name() and
 * kind(), which read the widgets at the moment of the call. The kind list shows Persian text while
 * each entry carries the stored kind as its data. Cancel closes the dialog at once, while OK goes
 * through the overridden accept, which checks the name first.
 */
#include "ui/holiday_dialog.h"

#include "ui/dialogs.h"
#include "ui/jalali_date_edit.h"
#include "ui/named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace holiday_dialog {

const QStringList& kinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList all{QStringLiteral("national"), QStringLiteral("religious"),
                                 QStringLiteral("declared")};
    return all;
}

QString kind_text(const QString& kind)
{
    if (kind == QLatin1String("national"))
        return QStringLiteral("ملی");
    if (kind == QLatin1String("religious"))
        return QStringLiteral("مذهبی");
    if (kind == QLatin1String("declared"))
        return QStringLiteral("اعلامی");
    return kind;
}

}  // namespace holiday_dialog

HolidayDialog::HolidayDialog(const QString& title, const JalaliDate& date, const QString& name,
                             const QString& kind, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("holiday_dialog"));
    setWindowTitle(title);

    // The layouts hand the widgets created without a parent to the dialog, which deletes them with
    // itself.
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    date_edit = named(new JalaliDateEdit(), "date_edit");
    date_edit->show_date(date);
    fields->addRow(caption_for(new QLabel(QStringLiteral("تاریخ:")), date_edit), date_edit);
    name_edit = named(new QLineEdit(name), "name_edit");
    name_edit->setMinimumWidth(320);
    fields->addRow(caption_for(new QLabel(QStringLiteral("نام:")), name_edit), name_edit);
    kind_combo = named(new QComboBox(), "kind_combo");
    for (const QString& each : holiday_dialog::kinds())
        kind_combo->addItem(holiday_dialog::kind_text(each), each);
    // findData gives -1 for a kind not in the list; max turns that into 0, so the dialog then
    // starts on "national".
    kind_combo->setCurrentIndex(std::max(0, kind_combo->findData(kind)));
    fields->addRow(caption_for(new QLabel(QStringLiteral("نوع:")), kind_combo), kind_combo);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout();
    ok_button = named(new QPushButton(QStringLiteral("تأیید")), "ok_button");
    ok_button->setDefault(true);
    cancel_button = named(new QPushButton(QStringLiteral("انصراف")), "cancel_button");
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel_button);
    layout->addLayout(buttons);
    connect(ok_button, &QPushButton::clicked, this, &HolidayDialog::accept);
    connect(cancel_button, &QPushButton::clicked, this, &HolidayDialog::reject);
}

JalaliDate HolidayDialog::date() const
{
    return date_edit->get_jalali_date();
}

QString HolidayDialog::name() const
{
    return name_edit->text().trimmed();
}

QString HolidayDialog::kind() const
{
    // The item's data, not its visible text: "religious" rather than "مذهبی".
    return kind_combo->currentData().toString();
}

void HolidayDialog::accept()
{
    if (name().isEmpty()) {
        dialogs::warning(this, windowTitle(), QStringLiteral("نام تعطیلی را وارد کنید."));
        name_edit->setFocus();
        return;
    }
    // Only this base call closes the dialog with the Accepted result; the early return above
    // leaves the input as typed.
    QDialog::accept();
}
