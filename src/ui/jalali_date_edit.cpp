#include "ui/jalali_date_edit.h"

#include "records/stored_date.h"
#include "ui/failure.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Rows 0 and 1: two navigation buttons, the title and seven weekday heads.
constexpr int fixed_items = 10;
constexpr int first_day_row = 2;

// A failure while a date is picked, the reactions of the field's window to the pick included.
const QString kPickFailed = QStringLiteral("انتخاب تاریخ انجام نشد.");

}  // namespace

const QStringList JalaliCalendar::MONTHS{
    QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
    QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
    QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
    QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

const QStringList JalaliCalendar::WEEKDAYS{
    QStringLiteral("ش"), QStringLiteral("ی"), QStringLiteral("د"), QStringLiteral("س"),
    QStringLiteral("چ"), QStringLiteral("پ"), QStringLiteral("ج")};

JalaliCalendar::JalaliCalendar(const JalaliDate& date, QWidget* parent)
    : QDialog(parent), selected_date(date), year(date.year()), month(date.month())
{
    setWindowTitle(QStringLiteral("انتخاب تاریخ"));
    setWindowFlags(Qt::Popup);
    build_ui();
    refresh();
}

void JalaliCalendar::build_ui()
{
    grid_ = new QGridLayout(this);
    grid_->setObjectName(QStringLiteral("layout"));
    grid_->setSpacing(4);
    // The popup is as large as the month on show: a month of six week rows is taller than
    // one of five, and a shorter month shrinks it again.
    grid_->setSizeConstraint(QLayout::SetFixedSize);

    previous_button_ = new QPushButton(QStringLiteral("◀"), this);
    previous_button_->setObjectName(QStringLiteral("previous_button"));
    previous_button_->setFixedSize(40, 30);
    title_label_ = new QLabel(this);
    title_label_->setObjectName(QStringLiteral("title_label"));
    title_label_->setAlignment(Qt::AlignCenter);
    next_button_ = new QPushButton(QStringLiteral("▶"), this);
    next_button_->setObjectName(QStringLiteral("next_button"));
    next_button_->setFixedSize(40, 30);

    grid_->addWidget(previous_button_, 0, 0);
    grid_->addWidget(title_label_, 0, 1, 1, 5);
    grid_->addWidget(next_button_, 0, 6);
    for (int column = 0; column < WEEKDAYS.size(); ++column) {
        auto* head = new QLabel(WEEKDAYS[column], this);
        head->setAlignment(Qt::AlignCenter);
        grid_->addWidget(head, 1, column);
    }

    connect(previous_button_, &QPushButton::clicked, this, &JalaliCalendar::previous_month);
    connect(next_button_, &QPushButton::clicked, this, &JalaliCalendar::next_month);
}

void JalaliCalendar::refresh()
{
    title_label_->setText(MONTHS.value(month - 1) + QLatin1Char(' ') + QString::number(year));

    // Day buttons are destroyed at once (not later), so the grid and the dialog's children
    // hold only the month on show.
    while (grid_->count() > fixed_items) {
        QLayoutItem* item = grid_->takeAt(fixed_items);
        delete item->widget();
        delete item;
    }

    // A month outside the supported years has no days (days_in_month gives 0).
    const int start = JalaliDate(year, month, 1).weekday();
    const int days = JalaliDate::days_in_month(year, month);
    for (int day = 1; day <= days; ++day) {
        auto* button = new QPushButton(QString::number(day), this);
        button->setFixedSize(42, 38);
        const int place = start + day - 1;
        grid_->addWidget(button, place / 7 + first_day_row, place % 7);
        // Shown at once, not later from the event queue, so that the popup takes its size
        // for this month before it is placed again.
        button->show();
        connect(button, &QPushButton::clicked, this, [this, day] { select_day(day); });
    }
    if (field_.isValid())
        place();
}

void JalaliCalendar::select_day(int day)
{
    selected_date = JalaliDate(year, month, day);
    accept();
}

void JalaliCalendar::previous_month()
{
    if (--month < 1) {
        month = 12;
        --year;
    }
    refresh();
}

void JalaliCalendar::next_month()
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
    refresh();
}

void JalaliCalendar::place_at(const QRect& field, const QRect& available)
{
    field_ = field;
    available_ = available;
    place();
}

void JalaliCalendar::place()
{
    // The window's frame counts: it is the frame that must stay on the screen.
    create();
    ensurePolished();
    grid_->activate();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QPoint corner =
        jalali_date_edit::popup_position(field_, size().grownBy(frame), available_);
    // The geometry without the frame, which means the same before and after the popup shows.
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}

namespace jalali_date_edit {

QPoint popup_position(const QRect& field, const QSize& popup, const QRect& available)
{
    QPoint place = field.bottomLeft();
    const int end_below = place.y() + popup.height();
    if (end_below > available.bottom() + 1) {
        const int above = field.top() - popup.height();
        // Neither below nor above has room: as low as the screen lets it be.
        place.setY(above >= available.top() ? above : available.bottom() + 1 - popup.height());
    }
    place.setX(std::min(place.x(), available.right() + 1 - popup.width()));
    place.setX(std::max(place.x(), available.left()));
    place.setY(std::max(place.y(), available.top()));
    return place;
}

}  // namespace jalali_date_edit

JalaliDateEdit::JalaliDateEdit(QWidget* parent) : QWidget(parent), jalali_date(JalaliDate::today())
{
    build_ui();
    update_text();
}

void JalaliDateEdit::build_ui()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    date_edit_ = new QLineEdit(this);
    date_edit_->setObjectName(QStringLiteral("date_edit"));
    date_edit_->setReadOnly(true);
    // The press is taken before the field sees it: no cursor, no selection, just the calendar.
    date_edit_->installEventFilter(this);
    // A compact field: wide enough for YYYY/MM/DD, not stretched across its row.
    date_edit_->setMinimumWidth(
        date_edit_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 24);
    date_edit_->setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    calendar_button_ = new QPushButton(QStringLiteral("📅"), this);
    calendar_button_->setObjectName(QStringLiteral("calendar_button"));
    calendar_button_->setFixedWidth(40);

    row->addWidget(date_edit_);
    row->addWidget(calendar_button_);

    connect(calendar_button_, &QPushButton::clicked, this, [this] {
        failure::attempt(this, kPickFailed, failure::empty_line, [this] { show_calendar(); });
    });
}

bool JalaliDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == date_edit_ && event->type() == QEvent::MouseButtonPress) {
        failure::attempt(this, kPickFailed, failure::empty_line,
                         [&] { open_calendar(static_cast<QMouseEvent*>(event)); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JalaliDateEdit::show_date(const JalaliDate& date)
{
    jalali_date = date;
    update_text();
}

void JalaliDateEdit::update_text()
{
    date_edit_->setText(jalali_date.to_string());
}

void JalaliDateEdit::open_calendar(QMouseEvent*)
{
    show_calendar();
}

void JalaliDateEdit::show_calendar()
{
    JalaliCalendar calendar(jalali_date, this);
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    QScreen* field_screen = QGuiApplication::screenAt(field.center());
    if (!field_screen)
        field_screen = screen();
    calendar.place_at(field, field_screen->availableGeometry());
    if (calendar.exec() != QDialog::Accepted)
        return;
    jalali_date = calendar.selected_date;
    update_text();
    emit dateChanged();
}

void JalaliDateEdit::set_today()
{
    jalali_date = JalaliDate::today();
    update_text();
}

JalaliDate JalaliDateEdit::get_jalali_date() const
{
    return jalali_date;
}

QString JalaliDateEdit::get_gregorian_string() const
{
    return stored_date::text(jalali_date);
}

void JalaliDateEdit::set_accessible_name(const QString& name)
{
    date_edit_->setAccessibleName(name);
}
