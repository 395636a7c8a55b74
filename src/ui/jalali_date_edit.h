#pragma once

#include "calculations/jalali_date.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;

// The popup month calendar in which the user picks one day. Rows 0 and 1 (navigation and
// weekday heads) are fixed; the day buttons below them are rebuilt for each month shown.
class JalaliCalendar final : public QDialog
{
    Q_OBJECT

public:
    static const QStringList MONTHS;
    static const QStringList WEEKDAYS;

    explicit JalaliCalendar(const JalaliDate& date, QWidget* parent = nullptr);

    JalaliDate selected_date;
    int year = 0;
    int month = 0;

    void build_ui();
    void refresh();
    void select_day(int day);
    void previous_month();
    void next_month();

    // Opens below the field (its rectangle on the screen), kept inside the available area of
    // the field's screen; every month shown later, with its own number of week rows, is
    // placed again the same way.
    void place_at(const QRect& field, const QRect& available);

private:
    void place();

    // Named "layout", "previous_button", "title_label" and "next_button".
    QGridLayout* grid_ = nullptr;
    QPushButton* previous_button_ = nullptr;
    QLabel* title_label_ = nullptr;
    QPushButton* next_button_ = nullptr;
    QRect field_;
    QRect available_;
};

namespace jalali_date_edit {

// Where a popup of this size (frame included) opens for a field at this place on the screen:
// its top-left corner on the field's bottom-left corner, then moved inside the available area;
// above the field when there is no room below it.
QPoint popup_position(const QRect& field, const QSize& popup, const QRect& available);

}  // namespace jalali_date_edit

// A read-only field holding one Jalali date; a press on it or on its button opens the
// calendar below it, and every accepted pick emits dateChanged.
class JalaliDateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit JalaliDateEdit(QWidget* parent = nullptr);

    JalaliDate jalali_date;

    void build_ui();
    void update_text();
    void open_calendar(QMouseEvent* event);
    void show_calendar();
    void set_today();
    // Shows the date without announcing a change: for putting the field back when a change is
    // called off.
    void show_date(const JalaliDate& date);
    JalaliDate get_jalali_date() const;
    // The held date as the stored-date text YYYY-MM-DD.
    QString get_gregorian_string() const;
    // The name a screen reader gives the field's text.
    void set_accessible_name(const QString& name);

Q_SIGNALS:
    void dateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Named "date_edit" and "calendar_button".
    QLineEdit* date_edit_ = nullptr;
    QPushButton* calendar_button_ = nullptr;
};
