#pragma once

#include "calculations/jalali_date.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class JalaliDateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

// The kinds of an official holiday as the store keeps them, and as the windows show them.
namespace holiday_dialog {

// "national", "religious" and "declared", in the order the kind list offers them.
const QStringList& kinds();

// "ملی", "مذهبی", "اعلامی" for the three kinds; any other text unchanged.
QString kind_text(const QString& kind);

}  // namespace holiday_dialog

// The date, name and kind of one holiday, for adding or editing it. OK is refused with a
// warning while the name is empty (or only spaces), and the dialog stays open.
class HolidayDialog final : public QDialog
{
    Q_OBJECT

public:
    HolidayDialog(const QString& title, const JalaliDate& date, const QString& name,
                  const QString& kind, QWidget* parent = nullptr);

    JalaliDate date() const;
    // The name without spaces at either end.
    QString name() const;
    QString kind() const;

    void accept() override;

private:
    JalaliDateEdit* date_edit = nullptr;
    QLineEdit* name_edit = nullptr;
    QComboBox* kind_combo = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* cancel_button = nullptr;
};
