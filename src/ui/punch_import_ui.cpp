/*
 * Builds the import window's widgets from top to bottom: the file row, the grid of mapping fields,
 * a splitter with the sample table above the preview, and the closing button row. setup_ui also
 * sets the pointers that the header starts as null, so it has to run before any other code reaches
 * for a widget. It connects no signals, and it leaves the combos for the person, kind, date and
 * time columns without entries, since their choices depend on the file that is opened.
 */
#include "ui/punch_import_ui.h"

#include "calculations/punch_file.h"
#include "ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// Most widgets are created without a parent. Adding them to a layout or splitter gives them one,
// so the whole tree ends up under the window and is deleted with it.
void PunchImportUI::setup_ui(QMainWindow* window)
{
    window->setWindowTitle(QStringLiteral("ورود اطلاعات دستگاه حضور و غیاب"));
    window->resize(1300, 850);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    auto* file_box = named(new QGroupBox(QStringLiteral("فایل دستگاه")), "file_box");
    auto* file_layout = new QHBoxLayout(file_box);
    choose_file_button =
        named(new QPushButton(QStringLiteral("انتخاب فایل...")), "choose_file_button");
    file_layout->addWidget(choose_file_button);
    file_label =
        captioned(named(new QLabel(QStringLiteral("فایلی انتخاب نشده است.")), "file_label"),
                  QStringLiteral("فایل"));
    // The stretch of 1 gives the label the spare width, so the button and the encoding keep their
    // natural size beside a long file name.
    file_layout->addWidget(file_label, 1);
    encoding_label = captioned(named(new QLabel(), "encoding_label"), QStringLiteral("کدگذاری"));
    file_layout->addWidget(encoding_label);
    layout->addWidget(file_box);

    auto* mapping_box =
        named(new QGroupBox(QStringLiteral("ستون‌های فایل")), "mapping_box");
    auto* grid = new QGridLayout(mapping_box);
    // Here column counts caption and field pairs, not grid columns: pair 2 puts its caption in
    // grid column 4 and its field in grid column 5.
    const auto add_field = [&](int row, int column, const QString& caption, QWidget* field) {
        grid->addWidget(caption_for(new QLabel(caption), field), row, column * 2);
        field->setMinimumWidth(170);
        grid->addWidget(field, row, column * 2 + 1);
    };
    separator_combo = named(new QComboBox(), "separator_combo");
    // The item data holds the separator character itself, so the caption can be reworded without
    // touching what the choice means.
    separator_combo->addItem(QStringLiteral("تب"), QStringLiteral("\t"));
    separator_combo->addItem(QStringLiteral("ویرگول (,)"), QStringLiteral(","));
    separator_combo->addItem(QStringLiteral("نقطه‌ویرگول (;)"), QStringLiteral(";"));
    add_field(0, 0, QStringLiteral("جداکننده ستون‌ها:"), separator_combo);
    header_check = captioned(
        named(new QCheckBox(QStringLiteral("سطر اول عنوان ستون‌هاست")),
              "header_check"),
        QStringLiteral("سطر اول عنوان ستون‌هاست"));
    // The check box carries its own text and needs no caption, so it spans both grid columns (2
    // and 3) of the middle pair.
    grid->addWidget(header_check, 0, 2, 1, 2);
    minimum_gap_spin = named(new QSpinBox(), "minimum_gap_spin");
    // The box accepts only 0 to 60 minutes and starts at 2.
    minimum_gap_spin->setRange(0, 60);
    minimum_gap_spin->setValue(2);
    add_field(
        0, 2,
        QStringLiteral(
            "ثبت‌های نزدیک‌تر از این (دقیقه) تکراری‌اند:"),
        minimum_gap_spin);

    person_column_combo = named(new QComboBox(), "person_column_combo");
    add_field(1, 0, QStringLiteral("ستون شخص:"), person_column_combo);
    match_combo = named(new QComboBox(), "match_combo");
    // These two entries carry no item data, so only their position or text tells them apart: 0 is
    // the personnel code, 1 the number in the device. Code that goes by the index depends on this
    // order.
    match_combo->addItem(QStringLiteral("کد پرسنلی"));
    match_combo->addItem(QStringLiteral("شماره در دستگاه"));
    add_field(1, 1, QStringLiteral("شناسایی شخص با:"), match_combo);
    kind_column_combo = named(new QComboBox(), "kind_column_combo");
    add_field(1, 2, QStringLiteral("ستون نوع ثبت (ورود/خروج):"), kind_column_combo);

    date_column_combo = named(new QComboBox(), "date_column_combo");
    add_field(2, 0, QStringLiteral("ستون تاریخ:"), date_column_combo);
    time_column_combo = named(new QComboBox(), "time_column_combo");
    add_field(2, 1, QStringLiteral("ستون ساعت:"), time_column_combo);
    date_format_combo = named(new QComboBox(), "date_format_combo");
    // Each format is both caption and data, so a stored format can be found again with findData.
    // The choices follow punch_file::date_formats() and need no second list here.
    for (const QString& format : punch_file::date_formats())
        date_format_combo->addItem(format, format);
    add_field(2, 2, QStringLiteral("قالب تاریخ:"), date_format_combo);
    calendar_combo = named(new QComboBox(), "calendar_combo");
    // As with match_combo, there is no item data: index 0 is the Gregorian calendar and index 1
    // the Jalali one.
    calendar_combo->addItem(QStringLiteral("میلادی"));
    calendar_combo->addItem(QStringLiteral("شمسی"));
    add_field(3, 0, QStringLiteral("تقویم:"), calendar_combo);
    // The fields fill grid columns 0 to 5. The empty column 6 takes the spare width, which keeps
    // captions close to their fields in a wide window.
    grid->setColumnStretch(6, 1);
    layout->addWidget(mapping_box);

    auto* splitter = named(new QSplitter(Qt::Vertical), "splitter");
    const QString sample_caption = QStringLiteral("سطرهای نخست فایل");
    sample_table = captioned(named(new QTableWidget(), "sample_table"), sample_caption);
    // This stops editing by the user only; code can still set the items.
    sample_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sample_table->horizontalHeader()->setStretchLastSection(true);
    sample_table->setWordWrap(false);
    sample_table->setMinimumHeight(150);
    splitter->addWidget(sample_table);

    auto* preview_box = named(new QWidget(), "preview_box");
    auto* preview_layout = new QVBoxLayout(preview_box);
    // Without margins the preview's edges line up with those of the sample table above it in the
    // splitter.
    preview_layout->setContentsMargins(0, 0, 0, 0);
    auto* preview_row = new QHBoxLayout();
    preview_button =
        named(new QPushButton(QStringLiteral("پیش‌نمایش")), "preview_button");
    preview_button->setMinimumWidth(120);
    preview_row->addWidget(preview_button);
    replace_manual_check = captioned(
        named(new QCheckBox(QStringLiteral("جایگزینی ساعات دستی")), "replace_manual_check"),
        QStringLiteral("جایگزینی ساعات دستی"));
    preview_row->addWidget(replace_manual_check);
    summary_label = captioned(named(new QLabel(), "summary_label"), QStringLiteral("خلاصه"));
    preview_row->addWidget(summary_label, 1);
    preview_layout->addLayout(preview_row);
    preview_table =
        captioned(named(new QTableView(), "preview_table"), QStringLiteral("پیش‌نمایش"));
    preview_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_table->horizontalHeader()->setStretchLastSection(true);
    preview_table->verticalHeader()->setDefaultSectionSize(24);
    preview_table->setWordWrap(false);
    preview_layout->addWidget(preview_table, 1);
    preview_layout->addWidget(new QLabel(QStringLiteral("سطرهای خوانده‌نشده:")));
    line_problems_list = captioned(named(new QListWidget(), "line_problems_list"),
                                   QStringLiteral("سطرهای خوانده‌نشده"));
    // The cap makes a long list of problems scroll instead of taking height from the preview
    // table.
    line_problems_list->setMaximumHeight(90);
    preview_layout->addWidget(line_problems_list);
    splitter->addWidget(preview_box);
    // Extra height is shared about 1 to 3: of 400 more pixels the sample gets roughly 100 and the
    // preview 300.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout();
    save_button = named(new QPushButton(QStringLiteral("ذخیره در حضور و غیاب")), "save_button");
    save_button->setMinimumWidth(160);
    // No preview exists when the window opens, so there is nothing to save yet.
    save_button->setEnabled(false);
    buttons->addWidget(save_button);
    // The stretch between them keeps the save and close buttons at opposite ends of the row.
    buttons->addStretch();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    close_button->setMinimumWidth(100);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
