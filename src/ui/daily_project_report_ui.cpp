/*
 * Builds the report window's widgets from top to bottom: title, date row, scroll area and a row of
 * output buttons. setup_ui stores the widgets in the object's members, which are null before it
 * runs, so it has to be called before anything uses them. No signals are connected here, and
 * report_layout is left empty for the cards of the crews.
 */
#include "ui/daily_project_report_ui.h"

#include "ui/jalali_date_edit.h"
#include "ui/named.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The button is made without a parent; the row layout it is added to later hands it to the
// window's widget tree, which then owns it.
QPushButton* button(const QString& text, int minimum_width, const char* name)
{
    auto* created = named(new QPushButton(text), name);
    created->setMinimumWidth(minimum_width);
    return created;
}

}  // namespace

void DailyProjectReportUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("گزارش چیدمان روزانه پروژه");
    window->setWindowTitle(title);
    window->resize(1200, 750);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(10);

    title_label = named(new QLabel(title), "title_label");
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; padding: 8px;"));
    layout->addWidget(title_label);

    auto* date_row = new QHBoxLayout();
    date_label = named(new QLabel(QStringLiteral("تاریخ گزارش:")), "date_label");
    date_label->setMinimumWidth(90);
    date_edit = named(new JalaliDateEdit(), "date_edit");
    date_edit->setMinimumWidth(130);
    show_button = button(QStringLiteral("نمایش گزارش"), 120, "show_button");
    hint_label = named(new QLabel(QStringLiteral(
                           "تعداد افراد حاضر پس از انتخاب تاریخ دکمه نمایش گزارش را کلیک کنید ")),
                       "hint_label");
    // The hint beside the count starts with the count's caption.
    active_personnel_label =
        captioned(named(new QLabel(QStringLiteral("0 نفر")), "active_personnel_label"),
                  QStringLiteral("تعداد افراد حاضر"));
    active_personnel_label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 10px;"));
    date_row->addWidget(caption_for(date_label, date_edit));
    date_row->addWidget(date_edit);
    date_row->addWidget(show_button);
    date_row->addWidget(hint_label);
    date_row->addWidget(active_personnel_label);
    date_row->addStretch();
    // Until this call the row's widgets have no parent. Adding the row to a layout installed on
    // central makes them children of central, so they are shown and deleted with it.
    layout->addLayout(date_row);

    scroll_area = named(new QScrollArea(), "scroll_area");
    scroll_area->setFrameShape(QFrame::NoFrame);
    // Lets the container follow the width of the viewport; without it the container would stay at
    // its size hint when the window grows.
    scroll_area->setWidgetResizable(true);
    report_container = named(new QWidget(), "report_container");
    report_layout = named(new QVBoxLayout(report_container), "report_layout");
    report_layout->setContentsMargins(5, 5, 5, 5);
    report_layout->setSpacing(15);
    // The container already has its layout here, as QScrollArea requires: with a layout added
    // after setWidget the container would not become visible.
    scroll_area->setWidget(report_container);
    layout->addWidget(scroll_area);

    auto* button_row = new QHBoxLayout();
    excel_button = button(QStringLiteral("خروجی Excel"), 110, "excel_button");
    pdf_button = button(QStringLiteral("خروجی PDF"), 110, "pdf_button");
    print_button = button(QStringLiteral("چاپ"), 90, "print_button");
    close_button = button(QStringLiteral("بستن"), 90, "close_button");
    button_row->addWidget(excel_button);
    button_row->addWidget(pdf_button);
    button_row->addWidget(print_button);
    button_row->addStretch();
    button_row->addWidget(close_button);
    layout->addLayout(button_row);

    window->setCentralWidget(central);
}
