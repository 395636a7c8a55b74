#include "ui/daily_work_report_ui.h"

#include "ui/jalali_date_edit.h"
#include "ui/measured_label.h"
#include "ui/named.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* bold_label(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new MeasuredLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A multi-line box for plain text only: pasted formatting is dropped.
QTextEdit* text_box(const QString& placeholder, int maximum_height, const char* name,
                    QWidget* parent = nullptr)
{
    auto* box = named(new QTextEdit(parent), name);
    box->setAcceptRichText(false);
    box->setPlaceholderText(placeholder);
    box->setMaximumHeight(maximum_height);
    return box;
}

}  // namespace

void DailyWorkReportUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("گزارش کار روزانه پروژه");
    window->setWindowTitle(title);
    window->resize(1000, 700);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    title_label = named(new QLabel(title), "title_label");
    title_label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(title_label);

    auto* date_box = named(new QGroupBox(QStringLiteral("اطلاعات گزارش")), "date_box");
    auto* date_row = new QHBoxLayout(date_box);
    report_date = named(new JalaliDateEdit(), "report_date");
    date_row->addWidget(caption_for(new QLabel(QStringLiteral("تاریخ گزارش:")), report_date));
    report_date->setMinimumWidth(130);
    report_date->set_today();
    date_row->addWidget(report_date);
    date_row->addStretch();
    layout->addWidget(date_box);

    groups_label = named(bold_label(QStringLiteral("گزارش اجرای گروههای کاری")), "groups_label");
    layout->addWidget(groups_label);

    active_personnel_label = captioned(
        named(bold_label(QStringLiteral("تعداد افراد فعال: 0 نفر")), "active_personnel_label"),
        QStringLiteral("تعداد افراد فعال"));
    active_personnel_label->setStyleSheet(QStringLiteral("padding: 5px;"));
    layout->addWidget(active_personnel_label);

    groups_scroll = named(new QScrollArea(), "groups_scroll");
    groups_scroll->setWidgetResizable(true);
    groups_container = named(new QWidget(), "groups_container");
    groups_layout = named(new QVBoxLayout(groups_container), "groups_layout");
    groups_scroll->setWidget(groups_container);
    layout->addWidget(groups_scroll);

    const QString description_caption = QStringLiteral("توضیحات کلی روز");
    auto* description_box = named(new QGroupBox(description_caption), "description_box");
    auto* description_layout = new QVBoxLayout(description_box);
    general_description =
        captioned(text_box(QStringLiteral("توضیحات کلی مدیر پروژه درباره فعالیتهای امروز..."), 70,
                           "general_description"),
                  description_caption);
    description_layout->addWidget(general_description);
    layout->addWidget(description_box);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    save_button = named(new QPushButton(QStringLiteral("ذخیره گزارش")), "save_button");
    refresh_button = named(new QPushButton(QStringLiteral("بازخوانی")), "refresh_button");
    print_button = named(new QPushButton(QStringLiteral("چاپ")), "print_button");
    pdf_button = named(new QPushButton(QStringLiteral("PDF")), "pdf_button");
    excel_button = named(new QPushButton(QStringLiteral("Excel")), "excel_button");
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    delete_button = named(new QPushButton(QStringLiteral("حذف گزارش")), "delete_button");
    for (QPushButton* button : {save_button, refresh_button, print_button, pdf_button, excel_button,
                                close_button, delete_button})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}

namespace daily_work_report_ui {

namespace {

QString group_title(int group_number)
{
    return QStringLiteral("گروه ") + QString::number(group_number);
}

QSpinBox* progress_field(QWidget* frame)
{
    auto* progress = named(new QSpinBox(frame), "progress");
    progress->setRange(0, 100);
    progress->setSuffix(QStringLiteral(" %"));
    progress->setValue(0);
    return progress;
}

QTextEdit* problems_box(QWidget* frame)
{
    return text_box(QStringLiteral("مشکلات یا موانع اجرای کار..."), 45, "problems", frame);
}

QTextEdit* description_box(QWidget* frame)
{
    return text_box(QStringLiteral("توضیحات تکمیلی اجرای گروه..."), 45, "description", frame);
}

// Puts fresh in the place of field in the panel's layout, captioned by caption, and disposes of
// field.
template <typename Field>
void replace_field(QFrame* frame, Field*& field, Field* fresh, QLabel* caption)
{
    delete frame->layout()->replaceWidget(field, fresh);
    delete field;
    field = fresh;
    caption_for(caption, fresh);
}

}  // namespace

// Every widget is made inside its panel, and the panel inside the container: a widget moved
// into a window under a style sheet afterwards takes the style as a change, on which a combo
// box makes its list popup at once. Made inside, nothing changes, and the popup is made when it
// first opens. The widgets are made in the order of the tab chain.
GroupPanel create_group_widget(int group_number, QWidget* container)
{
    GroupPanel panel;
    panel.frame = named(new QFrame(container), "group_frame");
    panel.frame->setFrameShape(QFrame::StyledPanel);
    QWidget* const frame = panel.frame;
    auto* layout = new QVBoxLayout(frame);

    panel.title = named(bold_label(group_title(group_number), frame), "group_title");
    layout->addWidget(panel.title);
    // Every label is measured as few times as it can be (MeasuredLabel): the plan lines are long
    // texts, and the captions are the same in every panel.
    panel.supervisor = captioned(named(new MeasuredLabel(supervisor_caption, frame), "supervisor"),
                                 supervisor_caption);
    panel.members =
        captioned(named(new MeasuredLabel(members_caption, frame), "members"), members_caption);
    panel.areas = captioned(named(new MeasuredLabel(areas_caption, frame), "areas"), areas_caption);
    panel.work = captioned(named(new MeasuredLabel(work_caption, frame), "work"), work_caption);
    panel.work->setWordWrap(true);
    for (QLabel* label : {panel.supervisor, panel.members, panel.areas, panel.work})
        layout->addWidget(label);

    auto* status_row = new QHBoxLayout();
    auto* status_caption = new MeasuredLabel(QStringLiteral("وضعیت اجرا:"), frame);
    panel.status = named(new QComboBox(frame), "status");
    status_row->addWidget(caption_for(status_caption, panel.status));
    panel.status->addItems(statuses);
    status_row->addWidget(panel.status);
    status_row->addSpacing(20);
    panel.progress_caption = new MeasuredLabel(QStringLiteral("درصد پیشرفت:"), frame);
    panel.progress = progress_field(frame);
    caption_for(panel.progress_caption, panel.progress);
    status_row->addWidget(panel.progress_caption);
    status_row->addWidget(panel.progress);
    status_row->addStretch();
    layout->addLayout(status_row);

    panel.problems_caption = new MeasuredLabel(QStringLiteral("مشکلات و موانع:"), frame);
    panel.problems = problems_box(frame);
    caption_for(panel.problems_caption, panel.problems);
    layout->addWidget(panel.problems_caption);
    layout->addWidget(panel.problems);
    panel.description_caption = new MeasuredLabel(QStringLiteral("توضیحات:"), frame);
    panel.description = description_box(frame);
    caption_for(panel.description_caption, panel.description);
    layout->addWidget(panel.description_caption);
    layout->addWidget(panel.description);
    return panel;
}

void renew_group_widget(GroupPanel& panel, int group_number)
{
    // The keyboard's focus leaves the panel, as it leaves a panel that is disposed of (also the
    // focus the window gives back when it is active again).
    if (QWidget* focused = panel.frame->window()->focusWidget();
        focused && panel.frame->isAncestorOf(focused))
        focused->clearFocus();
    panel.title->setText(group_title(group_number));
    panel.status->setCurrentIndex(0);
    // A spin box keeps the undo history of its line when its value is set to the one it shows.
    replace_field(panel.frame, panel.progress, progress_field(panel.frame), panel.progress_caption);
    // Emptied, a text box is as new: its text, cursor, scrolling and undo history start afresh,
    // and it takes plain text only. Only a box zoomed with the wheel (a font of its own) is made
    // anew.
    const bool zoomed = panel.problems->testAttribute(Qt::WA_SetFont) ||
                        panel.description->testAttribute(Qt::WA_SetFont);
    if (zoomed) {
        replace_field(panel.frame, panel.problems, problems_box(panel.frame),
                      panel.problems_caption);
        replace_field(panel.frame, panel.description, description_box(panel.frame),
                      panel.description_caption);
    } else {
        panel.problems->setPlainText(QString());
        panel.description->setPlainText(QString());
    }
    // New widgets join the end of the window's tab chain; the panel's own order comes back.
    QWidget::setTabOrder(panel.status, panel.progress);
    QWidget::setTabOrder(panel.progress, panel.problems);
    QWidget::setTabOrder(panel.problems, panel.description);
}

}  // namespace daily_work_report_ui
