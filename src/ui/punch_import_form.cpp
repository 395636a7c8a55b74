/*
 * Runs the window that brings a time-clock file into attendance: a chosen file is decoded and
 * split into lines, a column mapping is proposed, a sample shows how that mapping reads the first
 * lines, and a preview must be built before saving. The controls hold the mapping and options,
 * which are read back from them whenever needed. A change to any of these controls goes through
 * mapping_changed, which redraws the sample and discards the preview, so a save works with the
 * settings that were previewed. While filling_ is set, the signals from controls being filled by
 * code are ignored.
 */
#include "ui/punch_import_form.h"

#include "calculations/jalali_date.h"
#include "database/program_settings_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/titles.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

namespace {

const QString kTitle = QStringLiteral("ورود اطلاعات دستگاه حضور و غیاب");
// These three texts are the keys under which choices are stored between runs. Changing one makes
// the value already stored under the old key go unread.
const QString kMappingKey = QStringLiteral("punch_import.mapping");
const QString kMatchKey = QStringLiteral("punch_import.match");
const QString kGapKey = QStringLiteral("punch_import.minimum_gap");

// A punch file of a site is a few megabytes a month; a far larger file is not one.
constexpr qint64 kLargestFile = 200LL * 1024 * 1024;
// Lines shown in the sample table.
constexpr int kSampleLines = 12;

// Columns are counted from 0 in the mapping and from 1 on screen, so column 0 is shown with the
// number 1.
QString column_name(int column)
{
    return QStringLiteral("ستون %1").arg(column + 1);
}

// Gives an empty text for an unknown kind, which show_sample tests so that it adds nothing to the
// reading.
QString kind_text(punch_file::Kind kind)
{
    switch (kind) {
    case punch_file::Kind::In:
        return QStringLiteral("ورود");
    case punch_file::Kind::Out:
        return QStringLiteral("خروج");
    case punch_file::Kind::Unknown:
        break;
    }
    return QString();
}

// An item with empty data, or a combo with no current item, means tab. Otherwise only the first
// character of the item's data counts.
QChar separator_of(const QComboBox* combo)
{
    const QString text = combo->currentData().toString();
    return text.isEmpty() ? QLatin1Char('\t') : text[0];
}

// Pads with a leading zero, so 7 becomes 07 and a time reads 07:05 rather than 7:5.
QString two_digits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Draws Persian cells of a left-to-right table as right-to-left paragraphs, so a sentence's
// final full stop and a number inside it stand where a Persian reader expects them.
class PersianCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills the option from the model, including the model's
    // alignment, and would overwrite what is set here. AlignAbsolute is needed because Qt
    // otherwise mirrors AlignRight to the left edge once the direction is right-to-left.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = Qt::RightToLeft;
        option->displayAlignment = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

// The preview as a table: one row per person and date.
class PunchPreviewModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset pair tells the view that its indexes and row count no longer hold. Replacing the
    // list outside it would leave the view working from the old rows.
    void set_rows(QList<punch_import::PreviewRow> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent is a cell, and cells of a flat table have no children, so both counts are
        // zero for it.
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : PunchImportUI::kColumnCount;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The titles are looked up by position, so their order must follow the column constants of
        // PunchImportUI. A column added without a title here gets an empty header, since value()
        // returns an empty string past the end.
        static const QStringList headers = {QStringLiteral("تاریخ"),
                                            QStringLiteral("شماره"),
                                            QStringLiteral("نام و نام خانوادگی"),
                                            QStringLiteral("ورود"),
                                            QStringLiteral("خروج"),
                                            QStringLiteral("تأخیر"),
                                            QStringLiteral("تعجیل"),
                                            QStringLiteral("کارکرد"),
                                            QStringLiteral("اضافه‌کاری"),
                                            QStringLiteral("نتیجه"),
                                            QStringLiteral("مشکلات")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // Answers three roles: red text across the whole of a refused row, centred cells except for
    // name and problems, and the text itself. Any other role gets an empty value, which leaves the
    // view's default in place.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_.size())
            return {};
        const punch_import::PreviewRow& row = rows_[index.row()];
        const bool refused = row.outcome == punch_import::Outcome::Refused;
        if (role == Qt::ForegroundRole && refused)
            return QBrush(QColor(0xB0, 0x00, 0x20));
        if (role == Qt::TextAlignmentRole && index.column() != PunchImportUI::kName &&
            index.column() != PunchImportUI::kProblems)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        // Marks a time that stays because it was typed by hand, so the clerk can tell it from one
        // taken from the file.
        const auto time = [](const QString& text, bool kept) {
            return kept ? text + QStringLiteral(" (دستی)") : text;
        };
        switch (index.column()) {
        case PunchImportUI::kDate:
            return JalaliDate::from_gregorian(row.date).to_string();
        case PunchImportUI::kNumber:
            return row.person;
        case PunchImportUI::kName:
            return row.name;
        case PunchImportUI::kCheckIn:
            return time(row.check_in, row.check_in_kept);
        case PunchImportUI::kCheckOut:
            return time(row.check_out, row.check_out_kept);
        case PunchImportUI::kDelay:
            // A refused day leaves its minute columns blank, because a 0 would look like a
            // computed result.
            return refused ? QVariant() : QVariant(row.minutes.delay_minutes);
        case PunchImportUI::kEarlyLeave:
            return refused ? QVariant() : QVariant(row.minutes.early_leave_minutes);
        case PunchImportUI::kWork:
            return refused ? QVariant() : QVariant(row.minutes.work_minutes);
        case PunchImportUI::kOvertime:
            return refused ? QVariant() : QVariant(row.minutes.overtime_minutes);
        case PunchImportUI::kOutcome:
            return punch_import::outcome_text(row.outcome);
        case PunchImportUI::kProblems: {
            // Works on a copy, so the note about ignored repeats is added for display only. The
            // note also appears on days that are not refused, so text in this column does not by
            // itself mean a refusal.
            QStringList texts = row.problems;
            if (row.duplicates > 0)
                texts.append(QStringLiteral("%1 ثبت تکراری نادیده گرفته شد.").arg(row.duplicates));
            return texts.join(QStringLiteral(" "));
        }
        }
        return {};
    }

private:
    QList<punch_import::PreviewRow> rows_;
};

PunchImportForm::PunchImportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    // The table is the model's parent and deletes it. setModel alone would not pass ownership.
    model_ = new PunchPreviewModel(ui.preview_table);
    ui.preview_table->setModel(model_);
    // Fixed widths: sizing to contents would measure every row of a month's import.
    ui.preview_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One width is needed for each column before kProblems, since the loop indexes this array by
    // column. Adding a column there without a width would read past the end.
    const int widths[] = {90, 80, 190, 100, 100, 60, 60, 70, 80, 90};
    for (int column = 0; column < PunchImportUI::kProblems; ++column)
        ui.preview_table->setColumnWidth(column, widths[column]);
    // The form owns this delegate, because a view does not take ownership of one set for a column.
    // The same object is kept in sample_delegate_ for the reading column of the sample table.
    auto* persian = new PersianCellDelegate(this);
    for (int column : {PunchImportUI::kName, PunchImportUI::kOutcome, PunchImportUI::kProblems})
        ui.preview_table->setItemDelegateForColumn(column, persian);
    sample_delegate_ = persian;
    ui.line_problems_list->setLayoutDirection(Qt::RightToLeft);

    connect(ui.choose_file_button, &QPushButton::clicked, this, &PunchImportForm::choose_file);
    connect(ui.preview_button, &QPushButton::clicked, this, &PunchImportForm::preview);
    connect(ui.save_button, &QPushButton::clicked, this, &PunchImportForm::save_import);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    // The person match, the gap and the hand-typed choice do not affect how a line is read, but
    // they do affect what would be stored. They are therefore connected to the same slot, so that
    // changing them also drops the preview.
    for (QComboBox* combo :
         {ui.separator_combo, ui.person_column_combo, ui.date_column_combo, ui.time_column_combo,
          ui.date_format_combo, ui.calendar_combo, ui.kind_column_combo, ui.match_combo})
        connect(combo, &QComboBox::currentIndexChanged, this, &PunchImportForm::mapping_changed);
    connect(ui.header_check, &QCheckBox::toggled, this, &PunchImportForm::mapping_changed);
    connect(ui.replace_manual_check, &QCheckBox::toggled, this, &PunchImportForm::mapping_changed);
    connect(ui.minimum_gap_spin, &QSpinBox::valueChanged, this, &PunchImportForm::mapping_changed);
    ui.preview_button->setEnabled(false);

    // The person match and the gap used last, before any file is chosen.
    failure::guard(this, [&] {
        // The signals are already connected, so restoring a different value here runs
        // mapping_changed while no lines are loaded. Any stored text other than "device" selects
        // the personnel code.
        if (const auto match = program_settings_repository::get_setting(kMatchKey))
            ui.match_combo->setCurrentIndex(*match == QStringLiteral("device") ? 1 : 0);
        // Text that is not a number becomes 0 through toInt, and the spin box then clamps the
        // value to its own range.
        if (const auto gap = program_settings_repository::get_setting(kGapKey))
            ui.minimum_gap_spin->setValue(gap->toInt());
    });
}

void PunchImportForm::choose_file()
{
    const QString path = dialogs::get_open_file_name(
        this, QStringLiteral("انتخاب فایل دستگاه حضور و غیاب"), QString(),
        QStringLiteral("فایل متنی (*.txt *.csv *.dat *.log);;همه فایل‌ها (*)"));
    if (!path.isEmpty())
        open_file(path);
}

// Returns true only when the file has been loaded and a mapping applied. Each refusal happens
// before lines_ is assigned, so a file that cannot be used leaves the previous one, its mapping
// and its preview in place.
bool PunchImportForm::open_file(const QString& path)
{
    QFile file(path);
    const auto refuse = [&](const QString& text) {
        dialogs::warning(this, titles::warning, text);
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("فایل باز نشد:\n%1").arg(file.errorString()));
    // The size is tested before readAll so that an oversized file is not loaded into memory. A
    // file of exactly the limit is still accepted.
    if (file.size() > kLargestFile)
        return refuse(QStringLiteral(
            "فایل بزرگ‌تر از آن است که فایل دستگاه حضور و "
            "غیاب "
            "باشد."));
    const punch_file::Decoded decoded = punch_file::decode(file.readAll());
    if (!decoded.error.isEmpty())
        return refuse(decoded.error);

    lines_ = punch_file::split_lines(decoded.text);
    ui.file_label->setText(QFileInfo(path).fileName());
    ui.file_label->setToolTip(QDir::toNativeSeparators(path));
    ui.encoding_label->setText(QStringLiteral("کدگذاری: %1").arg(decoded.encoding));

    const punch_file::Mapping guessed = punch_file::guess_mapping(lines_);
    // The mapping used last, when the file has its columns; otherwise the guess.
    punch_file::Mapping chosen = guessed;
    if (const auto last = remembered_mapping()) {
        // The highest column index plus one is the number of fields required. With person 0, date
        // 1, time 2 and no kind (-1), the maximum is 2 and three fields are needed, so a file
        // whose first line splits into two keeps the guess.
        const int needed = std::max({last->person_column, last->date_column, last->time_column,
                                     last->kind_column}) +
                           1;
        int columns = 0;
        for (const QString& line : lines_) {
            if (line.trimmed().isEmpty())
                continue;
            // Only the first line that is not blank is counted, split with the remembered
            // separator rather than the guessed one. If there is no such line the count stays 0
            // and the guess is used.
            columns = int(punch_file::split_fields(line, last->separator).size());
            break;
        }
        if (columns >= needed)
            chosen = *last;
    }
    set_mapping(chosen);
    ui.preview_button->setEnabled(true);
    return true;
}

// Builds the mapping from the controls each time, so no separate copy can fall out of step with
// the screen. Empty column combos are tolerated: missing data converts to 0, and the kind column
// is decided by index for that reason.
punch_file::Mapping PunchImportForm::mapping() const
{
    punch_file::Mapping m;
    m.separator = separator_of(ui.separator_combo);
    m.header_row = ui.header_check->isChecked();
    m.person_column = std::max(0, ui.person_column_combo->currentData().toInt());
    m.date_column = std::max(0, ui.date_column_combo->currentData().toInt());
    // The first item of the time combo carries -1, meaning that date and time share a column. It
    // is turned into the date column's index here, and set_mapping does the reverse.
    const int time = ui.time_column_combo->currentData().toInt();
    m.time_column = time < 0 ? m.date_column : time;
    m.date_format = ui.date_format_combo->currentData().toString();
    m.calendar = ui.calendar_combo->currentIndex() == 1 ? punch_file::Calendar::Jalali
                                                        : punch_file::Calendar::Gregorian;
    // Index 0 is the item for no kind column and -1 is an empty combo. Testing the index covers
    // both, whereas the data of an empty combo would convert to 0 and name the first column.
    m.kind_column = ui.kind_column_combo->currentIndex() <= 0
                        ? -1
                        : ui.kind_column_combo->currentData().toInt();
    return m;
}

punch_import::Options PunchImportForm::options() const
{
    punch_import::Options o;
    o.match = ui.match_combo->currentIndex() == 1 ? punch_import::Match::DeviceNumber
                                                  : punch_import::Match::PersonnelCode;
    o.minimum_gap_minutes = ui.minimum_gap_spin->value();
    o.replace_manual = ui.replace_manual_check->isChecked();
    return o;
}

// Puts a mapping into the controls and refreshes once at the end. The separator and header box
// must be set before the column combos are filled, because filling reads both, and the columns can
// be selected only after their items exist.
void PunchImportForm::set_mapping(const punch_file::Mapping& m)
{
    filling_ = true;
    ui.separator_combo->setCurrentIndex(
        std::max(0, ui.separator_combo->findData(QString(m.separator))));
    ui.header_check->setChecked(m.header_row);
    fill_column_combos();
    // A column that is not offered falls back to the first item. For the time and kind combos that
    // item is the -1 entry, for person and date it is the first column.
    const auto select = [](QComboBox* combo, int column) {
        const int index = combo->findData(column);
        combo->setCurrentIndex(std::max(0, index));
    };
    select(ui.person_column_combo, m.person_column);
    select(ui.date_column_combo, m.date_column);
    select(ui.time_column_combo, m.time_column == m.date_column ? -1 : m.time_column);
    select(ui.kind_column_combo, m.kind_column);
    ui.date_format_combo->setCurrentIndex(
        std::max(0, ui.date_format_combo->findData(m.date_format)));
    ui.calendar_combo->setCurrentIndex(m.calendar == punch_file::Calendar::Jalali ? 1 : 0);
    // The flag has to be cleared before the call, or mapping_changed would return at once and the
    // sample and preview would still belong to the old mapping.
    filling_ = false;
    mapping_changed();
}

// Offers as many columns as the widest of the first kSampleLines lines that are not blank, so a
// short title line does not hide later columns. Lines of 1, 4 and 5 fields give five columns. Each
// combo keeps its selected column if it is still offered.
void PunchImportForm::fill_column_combos()
{
    const QChar separator = separator_of(ui.separator_combo);
    columns_ = 0;
    QStringList header;
    int seen = 0;
    for (const QString& line : lines_) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = punch_file::split_fields(line, separator);
        if (seen == 0)
            header = fields;
        columns_ = std::max(columns_, int(fields.size()));
        if (++seen == kSampleLines)
            break;
    }
    const bool named_columns = ui.header_check->isChecked();
    const auto fill = [&](QComboBox* combo, const QString& first_text) {
        // No item carries -2, so a combo that had no selection finds nothing below and lands on
        // its first item. The value -1 cannot serve here because it is the data of a real item.
        const int kept = combo->currentData().isValid() ? combo->currentData().toInt() : -2;
        combo->clear();
        if (!first_text.isEmpty())
            combo->addItem(first_text, -1);
        for (int c = 0; c < columns_; ++c) {
            QString text = column_name(c);
            if (named_columns && c < header.size() && !header[c].isEmpty())
                text += QStringLiteral(" (%1)").arg(header[c]);
            combo->addItem(text, c);
        }
        combo->setCurrentIndex(std::max(0, combo->findData(kept)));
    };
    // set_mapping calls this with the flag already set, so the earlier value is restored rather
    // than false. Clearing it here would let the selections that follow in set_mapping trigger a
    // refresh each.
    const bool was_filling = filling_;
    filling_ = true;
    fill(ui.person_column_combo, QString());
    fill(ui.date_column_combo, QString());
    fill(ui.time_column_combo, QStringLiteral("همان ستون تاریخ"));
    fill(ui.kind_column_combo, QStringLiteral("ندارد"));
    filling_ = was_filling;
}

// Receives the signals of all mapping and option controls, and is also called directly by
// set_mapping. In that direct call the sender is neither of the two widgets tested below, so the
// freshly filled column combos are not filled again.
void PunchImportForm::mapping_changed()
{
    if (filling_)
        return;
    // A new separator or header line changes the columns offered.
    const QObject* from = sender();
    if (from == ui.separator_combo || from == ui.header_check)
        fill_column_combos();
    show_sample();
    clear_preview();
}

// Shows the first lines as split fields, with a last column telling what read_line makes of each
// under the current mapping. A wrong separator, column or date format is thus visible before a
// preview is built.
void PunchImportForm::show_sample()
{
    const punch_file::Mapping m = mapping();
    QTableWidget* table = ui.sample_table;
    table->clear();
    QStringList headers;
    for (int c = 0; c < columns_; ++c)
        headers.append(column_name(c));
    headers.append(QStringLiteral("خوانش"));
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    // clear() empties the cells and headers but keeps the table's dimensions, so the old rows have
    // to be removed separately.
    table->setRowCount(0);
    // Without a title line this starts as true and the first line is read as a punch. With one,
    // the first line that is not blank is only labelled as the title, though it still takes one of
    // the sample rows.
    bool header_seen = !m.header_row;
    for (int i = 0; i < lines_.size() && table->rowCount() < kSampleLines; ++i) {
        if (lines_[i].trimmed().isEmpty())
            continue;
        const QStringList fields = punch_file::split_fields(lines_[i], m.separator);
        const int row = table->rowCount();
        table->insertRow(row);
        // The row header is the line's number in the file, with skipped blank lines counted, so it
        // can be looked up in a text editor.
        table->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(i + 1)));
        for (int c = 0; c < fields.size() && c < columns_; ++c)
            table->setItem(row, c, new QTableWidgetItem(fields[c]));
        QString reading;
        bool problem = false;
        if (!header_seen) {
            header_seen = true;
            reading = QStringLiteral("سطر عنوان");
        } else {
            const punch_file::LineResult read = punch_file::read_line(fields, m, i + 1);
            if (read.punch) {
                // The punch holds seconds since midnight, and leftover seconds are dropped: 27930
                // gives 465 minutes, shown as 07:45.
                const int minutes = read.punch->second / 60;
                // All four texts go into a single arg() call, which replaces the markers in one
                // pass. Chained calls could take a percent marker inside the file's person text
                // for a placeholder.
                reading = QStringLiteral("%1  %2:%3  شخص %4")
                              .arg(JalaliDate::from_gregorian(read.punch->date).to_string(),
                                   two_digits(minutes / 60), two_digits(minutes % 60),
                                   read.punch->person);
                const QString kind = kind_text(read.punch->kind);
                if (!kind.isEmpty())
                    reading += QStringLiteral("  ") + kind;
            } else {
                reading = read.problem;
                problem = true;
            }
        }
        auto* item = new QTableWidgetItem(reading);
        if (problem)
            item->setForeground(QColor(0xB0, 0x00, 0x20));
        table->setItem(row, columns_, item);
    }
    // The last column reads the line: a Persian text.
    for (int column = 0; column < table->columnCount(); ++column)
        table->setItemDelegateForColumn(column, column == columns_ ? sample_delegate_ : nullptr);
    table->resizeColumnsToContents();
}

// Drops the read punches together with everything shown from them, and disables saving until
// preview() succeeds again.
void PunchImportForm::clear_preview()
{
    read_.reset();
    preview_.reset();
    model_->set_rows({});
    ui.line_problems_list->clear();
    ui.summary_label->clear();
    ui.save_button->setEnabled(false);
}

void PunchImportForm::preview()
{
    if (lines_.isEmpty())
        return;
    // Clearing first means that a failure below leaves an empty preview with saving disabled. The
    // new result is held in local variables and reaches the members only at the end.
    clear_preview();
    punch_file::ReadResult read = punch_file::read_punches(lines_, mapping());
    punch_import::Preview shown;
    if (!failure::attempt(
            this,
            QStringLiteral("پیش‌نمایش اطلاعات دستگاه انجام نشد."),
            failure::empty_line, [&] { shown = punch_import::build_preview(read, options()); }))
        return;
    // Done only after the preview has been built, so a mapping for which that failed does not
    // replace the remembered one.
    remember_mapping();
    for (const punch_file::LineProblem& problem : shown.line_problems)
        ui.line_problems_list->addItem(
            QStringLiteral("سطر %1: %2").arg(problem.line).arg(problem.text));
    ui.summary_label->setText(punch_import::summary_line(shown));
    model_->set_rows(shown.rows);
    // Refused rows count here too, so a preview made up only of refusals still enables the button.
    // The confirmation question then shows how many rows cannot be stored.
    ui.save_button->setEnabled(!shown.rows.isEmpty());
    read_ = std::move(read);
    preview_ = std::move(shown);
}

// Asks for confirmation with counts from the preview, saves, reports, and previews again. The
// report uses the counts returned by the save, which decides anew against the stored records, so
// they can differ from those in the question.
void PunchImportForm::save_import()
{
    if (!read_ || !preview_)
        return;
    int written = 0, unchanged = 0, refused = 0;
    for (const punch_import::PreviewRow& row : preview_->rows) {
        switch (row.outcome) {
        case punch_import::Outcome::Written:
            ++written;
            break;
        case punch_import::Outcome::Unchanged:
            ++unchanged;
            break;
        case punch_import::Outcome::Refused:
            ++refused;
            break;
        }
    }
    QString question =
        QStringLiteral(
            "ساعات خوانده‌شده در حضور و غیاب ذخیره شود؟\n\n"
            "ثبت یا اصلاح: %1 ردیف\nبدون تغییر: %2 "
            "ردیف\nثبت‌نشدنی: "
            "%3 "
            "ردیف")
            .arg(written)
            .arg(unchanged)
            .arg(refused);
    if (!preview_->closed_months.isEmpty())
        question +=
            QStringLiteral("\n\nروزهای این ماه‌های بسته‌شده ذخیره "
                           "نمی‌شوند: "
                           "%1")
                .arg(preview_->closed_months.join(QStringLiteral("، ")));
    if (!dialogs::ask_yes_no(this, QStringLiteral("تأیید ذخیره"), question))
        return;

    punch_import::Summary summary;
    // The punches are those read for the preview, not a new reading of the file. options() still
    // matches them, because a change to any of its controls would have cleared read_.
    if (!failure::attempt(this, QStringLiteral("ذخیره اطلاعات دستگاه انجام نشد."),
                          failure::empty_line,
                          [&] { summary = punch_import::save(*read_, options()); }))
        return;
    QString text =
        QStringLiteral(
            "روزهای ذخیره‌شده: %1\nردیف‌های ثبت‌شده: %2\n"
            "ردیف‌های بدون تغییر: %3\nمشکلات: %4")
            .arg(summary.days_saved)
            .arg(summary.rows_written)
            .arg(summary.rows_kept)
            .arg(summary.problems);
    if (!summary.skipped.isEmpty())
        text += QStringLiteral("\n\nروزهای ذخیره‌نشده:\n") +
                summary.skipped.join(QLatin1Char('\n'));
    dialogs::information(this, kTitle, text);
    // Compares the same lines with what is now stored, so the table no longer describes the state
    // before the save.
    preview();
}

// The three writes run in order, and a failure in one also skips those after it. The choice to
// replace hand-typed times is not among the stored settings.
void PunchImportForm::remember_mapping()
{
    // Remembering is a convenience: a failure to write it does not stop the import.
    try {
        program_settings_repository::set_setting(kMappingKey, mapping().to_text());
        program_settings_repository::set_setting(kMatchKey, ui.match_combo->currentIndex() == 1
                                                                ? QStringLiteral("device")
                                                                : QStringLiteral("code"));
        program_settings_repository::set_setting(kGapKey,
                                                 QString::number(ui.minimum_gap_spin->value()));
    } catch (const std::exception&) {
    }
}

// Gives no mapping when none is stored or when reading it throws, and open_file then stays with
// the guess.
std::optional<punch_file::Mapping> PunchImportForm::remembered_mapping() const
{
    try {
        if (const auto text = program_settings_repository::get_setting(kMappingKey))
            return punch_file::Mapping::from_text(*text);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
