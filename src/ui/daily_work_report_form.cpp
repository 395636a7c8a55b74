/*
 * Shows the work plan of one day as a panel per group, where the user enters status, progress,
 * problems and a description, and saves, deletes, exports or prints the result. load_plan fills
 * the panels from the stored plan, lays a saved report over them, and notes in loaded_ which date
 * and plan they stand for and in loaded_entries_ what they held. Saving and exporting read the
 * plan again and go on only if panels_match accepts it. Changing the date or refreshing first
 * compares the present entries with loaded_entries_.
 */
#include "ui/daily_work_report_form.h"

#include "calculations/head_count.h"
#include "database/daily_work_report_repository.h"
#include "database/work_plan_repository.h"
#include "program/temporary_prints.h"
#include "records/person_name.h"
#include "reports/daily_work_report_excel.h"
#include "reports/daily_work_report_pdf.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"
#include "ui/missing_records.h"
#include "ui/plain_text.h"
#include "ui/titles.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

using daily_work_report_ui::areas_caption;
using daily_work_report_ui::members_caption;
using daily_work_report_ui::supervisor_caption;
using daily_work_report_ui::work_caption;

const QString kTitle = QStringLiteral("گزارش کار روزانه پروژه");
const QString kNoPlan = QStringLiteral("برای این تاریخ پلن کاری وجود ندارد.");
const QString kCountPrefix = QStringLiteral("تعداد افراد فعال: ");
const QString kCountSuffix = QStringLiteral(" نفر");
const QString kWindowTitle = QStringLiteral("گزارش کار روزانه");

// The texts of a planned group as the panels and the exports show them, without captions.
struct GroupTexts
{
    QString supervisor;
    QString members;
    QString areas;
    QString work;
};

// A person of the plan as the panels show them; a person whose record is gone by its id.
QString person_of(const std::optional<PlanPerson>& person, qint64 personnel_id)
{
    return person ? DailyWorkReportForm::person_text(*person)
                  : missing_records::person_text(personnel_id);
}

// Joins the members and the areas with the Persian comma, so two areas "A" and "B" read "A، B" and
// an empty list gives an empty text. A record that is gone still takes its place in the list,
// under a text made from its id.
GroupTexts texts_of(const PlanGroup& group)
{
    const QString separator = QStringLiteral("، ");
    GroupTexts texts;
    texts.supervisor = person_of(group.supervisor, group.supervisor_id);
    QStringList members;
    for (const PlanMember& member : group.members)
        members.append(person_of(member.person, member.personnel_id));
    texts.members = members.join(separator);
    QStringList areas;
    for (const PlanArea& area : group.areas)
        areas.append(area.area_name ? *area.area_name
                                    : missing_records::area_text(area.work_area_id));
    texts.areas = areas.join(separator);
    texts.work = group.work_description;
    return texts;
}

}  // namespace

// The first load is quiet: a day without a plan opens the window without a message, while the same
// day picked later brings one.
DailyWorkReportForm::DailyWorkReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);

    connect(ui.report_date, &JalaliDateEdit::dateChanged, this, &DailyWorkReportForm::date_picked);
    connect(ui.refresh_button, &QPushButton::clicked, this, &DailyWorkReportForm::refresh);
    connect(ui.save_button, &QPushButton::clicked, this, &DailyWorkReportForm::save_report);
    connect(ui.delete_button, &QPushButton::clicked, this, &DailyWorkReportForm::delete_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &DailyWorkReportForm::export_excel);
    connect(ui.pdf_button, &QPushButton::clicked, this, &DailyWorkReportForm::export_pdf);
    connect(ui.print_button, &QPushButton::clicked, this, &DailyWorkReportForm::print_report);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);

    // A failure while loading is shown, and the window still opens (without panels).
    failure::guard(this, [this] { load_plan(/*quiet=*/true); });
}

QString DailyWorkReportForm::report_date() const
{
    return ui.report_date->get_gregorian_string();
}

void DailyWorkReportForm::date_picked()
{
    // Entries not yet saved are dropped only when the user says so; otherwise the field goes
    // back to the day the panels show.
    if (!confirm_discard()) {
        // shown_date_ was set by the last load_plan, so the field and the panels name the same day
        // again; returning without a load keeps the entries.
        ui.report_date->show_date(shown_date_);
        return;
    }
    failure::guard(this, [this] { load_plan(); });
}

void DailyWorkReportForm::refresh()
{
    if (confirm_discard())
        failure::guard(this, [this] { load_plan(); });
}

// Flattens what the user can edit into one list, so that two states can be compared with a single
// !=. The general description comes first, then five texts per panel starting with the group's id;
// two panels give 1 + 2 × 5 = 11 texts. A new editable field has to be added here, or changes to
// it would be dropped without a question.
QStringList DailyWorkReportForm::entries() const
{
    QStringList entries{plain_text(ui.general_description)};
    for (const GroupEntry& entry : group_widgets) {
        const daily_work_report_ui::GroupPanel& panel = entry.data;
        entries << QString::number(entry.group_id) << panel.status->currentText()
                << QString::number(panel.progress->value()) << plain_text(panel.problems)
                << plain_text(panel.description);
    }
    return entries;
}

// Compares contents rather than tracking edits, so a change the user takes back by hand no longer
// counts as unsaved.
bool DailyWorkReportForm::has_unsaved_entries() const
{
    return entries() != loaded_entries_;
}

// True means the caller may replace the panels: at once when nothing was changed, otherwise after
// a Yes. No is the default answer, so a hasty Enter keeps the entries.
bool DailyWorkReportForm::confirm_discard()
{
    return !has_unsaved_entries() ||
           dialogs::ask_yes_no(this, kWindowTitle,
                               QStringLiteral("تغییرات ذخیره نشده این گزارش از بین "
                                              "می‌رود. "
                                              "ادامه "
                                              "می‌دهید؟"),
                               dialogs::Default::No);
}

// Tells whether the panels belong to the date and to the plan the caller has just read from the
// database, and warns if not. With panels built for plan 7, a plan stored since as 9 is refused. A
// day loaded without a plan has no plan_id, which differs from any id, so a plan added afterwards
// is refused too until the day is loaded again.
bool DailyWorkReportForm::panels_match(const QString& date, qint64 stored_plan_id,
                                       const QString& title)
{
    // Panels of a load that failed half way would replace the stored rows with new-panel
    // values (or with none).
    if (!loaded_ || loaded_->date != date) {
        dialogs::warning(
            this, title,
            QStringLiteral("پلن کاری این تاریخ کامل بارگذاری نشده است. ابتدا بازخوانی کنید."));
        return false;
    }
    // Panels of a plan replaced since they were built would report on groups that are gone.
    if (loaded_->plan_id != stored_plan_id) {
        dialogs::warning(this, kWindowTitle, daily_work_report_repository::plan_changed_text);
        return false;
    }
    return true;
}

// The ids follow the order of the panels, which is the order of the plan's groups at the last
// load.
QList<qint64> DailyWorkReportForm::group_ids() const
{
    QList<qint64> ids;
    ids.reserve(group_widgets.size());
    for (const GroupEntry& entry : group_widgets)
        ids.append(entry.group_id);
    return ids;
}

// Empties the panel list before deleting the frames, so that no entry is left pointing at a
// deleted widget. takeAt hands the layout item over to the caller, so both the widget and its item
// are deleted here.
void DailyWorkReportForm::clear_groups()
{
    group_widgets.clear();
    while (QLayoutItem* item = ui.groups_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void DailyWorkReportForm::reset_count()
{
    ui.active_personnel_label->setText(kCountPrefix + QStringLiteral("0") + kCountSuffix);
}

// Replaces whatever the panels show with the plan of the date in the field, without asking about
// unsaved entries; slots that must ask call confirm_discard first. A failed read is thrown on to
// the caller. With quiet set, a missing plan is not announced.
void DailyWorkReportForm::load_plan(bool quiet)
{
    // Cleared first and set again only when a load is complete, so after a failure at any step in
    // between panels_match refuses to save or export the panels.
    loaded_.reset();
    shown_date_ = ui.report_date->get_jalali_date();
    const QString date = report_date();
    // Cleared before the snapshots below are taken; text of the day before would otherwise pass
    // into the new day.
    ui.general_description->clear();

    std::optional<FullWorkPlan> plan;
    try {
        plan = work_plan_repository::get_full_work_plan(date);
    } catch (...) {
        // The panels of the day before go: nothing is shown for a day that could not be read.
        clear_groups();
        // Taken after the panels are gone, so that the next change of date does not ask about
        // entries that no longer exist.
        loaded_entries_ = entries();
        throw;
    }
    if (!plan) {
        clear_groups();
        loaded_entries_ = entries();
        reset_count();
        // A day without a plan counts as fully loaded, with no plan id; this keeps it apart from a
        // load that failed.
        loaded_ = Loaded{date, std::nullopt};
        if (!quiet)
            dialogs::information(this, QStringLiteral("پلن کاری"),
                                 QStringLiteral("برای تاریخ انتخاب شده پلن کاری ثبت نشده است."));
        return;
    }
    ui.active_personnel_label->setText(
        kCountPrefix + QString::number(count_active_personnel(*plan)) + kCountSuffix);

    // Panels are filled or built while the container is hidden from layout work, then shown at
    // once. The panels already shown are made ready again rather than made anew: their plan
    // lines, already laid out, need only their new texts.
    ui.groups_container->setUpdatesEnabled(false);
    // Surplus panels go from the end, and Qt takes a deleted frame out of its layout by itself.
    // Going from five groups to three deletes the last two and renews the others; going from three
    // to five renews three and builds two.
    while (group_widgets.size() > plan->groups.size())
        delete group_widgets.takeLast().data.frame;
    for (qsizetype i = 0; i < plan->groups.size(); ++i) {
        const PlanGroup& group = plan->groups[i];
        if (i < group_widgets.size()) {
            // The panel now stands for another group. Saved rows, records and exports are matched
            // by this id, so it has to change along with the texts.
            group_widgets[i].group_id = group.id;
            daily_work_report_ui::renew_group_widget(group_widgets[i].data, group.group_number);
        } else {
            auto panel =
                daily_work_report_ui::create_group_widget(group.group_number, ui.groups_container);
            ui.groups_layout->addWidget(panel.frame);
            group_widgets.append({group.id, panel});
        }
        // The reference is taken after the append above, which may move the list's storage and
        // leave an earlier reference dangling.
        const daily_work_report_ui::GroupPanel& panel = group_widgets[i].data;
        const GroupTexts texts = texts_of(group);
        panel.supervisor->setText(supervisor_caption + texts.supervisor);
        panel.members->setText(members_caption + texts.members);
        panel.areas->setText(areas_caption + texts.areas);
        panel.work->setText(work_caption + texts.work);
    }
    ui.groups_container->setUpdatesEnabled(true);
    loaded_entries_ =
        entries();  // new panels hold nothing of the user's, even if the next read fails

    // The saved values come last because they are matched to panels by group id, so the panels
    // must already carry the ids of this plan.
    if (const auto saved = daily_work_report_repository::get_daily_report(date))
        load_saved_report(*saved);
    // Reached only when both the plan and any saved report were read. The snapshot below then
    // includes the saved values, so an untouched report does not count as changed.
    loaded_ = Loaded{date, plan->plan.id};
    loaded_entries_ = entries();
}

// Puts the saved values into the panels whose group ids match. A row whose group has no panel is
// passed over, and a panel without a row keeps the values it had after being built or renewed.
void DailyWorkReportForm::load_saved_report(const DailyWorkReport& report)
{
    ui.general_description->setPlainText(report.general_description);
    for (const WorkReportEntry& row : report.groups) {
        const qint64 group_id = row.work_group_id;
        const auto entry =
            std::find_if(group_widgets.cbegin(), group_widgets.cend(),
                         [group_id](const GroupEntry& e) { return e.group_id == group_id; });
        if (entry == group_widgets.cend())
            continue;
        const daily_work_report_ui::GroupPanel& panel = entry->data;
        // findText gives -1 for a status the list does not offer; the panel then keeps its present
        // choice.
        const int status = panel.status->findText(row.status);
        if (status >= 0)
            panel.status->setCurrentIndex(status);
        panel.progress->setValue(row.progress_percent);
        panel.problems->setPlainText(row.problems);
        panel.description->setPlainText(row.description);
    }
}

// Stores the panels as the report of the date in the field, updating the report of that date if
// there is one and creating it otherwise. The plan is read anew rather than taken from loaded_, so
// that panels_match can notice a plan that was removed or replaced while the window was open.
void DailyWorkReportForm::save_report()
{
    const QString title = QStringLiteral("ذخیره گزارش");
    failure::guard(this, [&] {
        const QString date = report_date();
        const std::optional<WorkPlan> plan = work_plan_repository::get_work_plan_by_date(date);
        if (!plan) {
            dialogs::warning(this, title, kNoPlan);
            return;
        }
        const qint64 plan_id = plan->id;
        if (!panels_match(date, plan_id, title))
            return;
        const auto existing = daily_work_report_repository::get_daily_report(date);

        const QString description = trimmed_text(ui.general_description);
        QList<daily_work_report_repository::GroupRecord> records;
        records.reserve(group_widgets.size());
        for (const GroupEntry& entry : std::as_const(group_widgets)) {
            const daily_work_report_ui::GroupPanel& panel = entry.data;
            // The first four texts are the labels as shown, captions included, while
            // build_export_groups makes its texts without captions. What is stored is therefore
            // the wording on the screen and not a reference to the plan's present records.
            records.append({entry.group_id, panel.supervisor->text(), panel.members->text(),
                            panel.areas->text(), panel.work->text(), panel.status->currentText(),
                            panel.progress->value(), trimmed_text(panel.problems),
                            trimmed_text(panel.description)});
        }

        QString success;
        const bool saved = failure::attempt_dated_write(
            this, title, QStringLiteral("ذخیره گزارش انجام نشد."), failure::empty_line, [&] {
                if (existing) {
                    daily_work_report_repository::update_full_daily_report(
                        existing->id, description, records, plan_id);
                    // Set after the write has returned, so the message names the operation that
                    // was really carried out.
                    success = QStringLiteral("گزارش روزانه با موفقیت ویرایش شد.");
                } else {
                    daily_work_report_repository::save_full_daily_report(plan_id, date, description,
                                                                         records, plan_id);
                    success = QStringLiteral("گزارش روزانه با موفقیت ثبت شد.");
                }
            });
        if (!saved)
            return;
        // The entries are now the stored ones; without a new snapshot the next change of date
        // would ask about losing them. A failed write returns before this, so they still count as
        // unsaved.
        loaded_entries_ = entries();
        dialogs::information(this, QStringLiteral("گزارش روزانه"), success);
    });
}

// Deletes the report of the date in the field after a question whose default is No. The plan
// itself is not touched. The final load is quiet because the user has just been told the result.
void DailyWorkReportForm::delete_report()
{
    const QString title = QStringLiteral("حذف گزارش");
    failure::guard(this, [&] {
        const auto existing = daily_work_report_repository::get_daily_report(report_date());
        if (!existing) {
            dialogs::warning(this, title, QStringLiteral("برای این تاریخ گزارشی ثبت نشده است."));
            return;
        }
        if (!dialogs::ask_yes_no(
                this, title,
                QStringLiteral("آیا از حذف گزارش روزانه این تاریخ اطمینان دارید؟\n\n"
                               "تمام اطلاعات گزارش گروهها نیز حذف خواهد شد."),
                dialogs::Default::No))
            return;
        if (!failure::attempt_dated_write(
                this, title, QStringLiteral("حذف گزارش انجام نشد."), failure::empty_line,
                [&] { daily_work_report_repository::delete_daily_report(existing->id); }))
            return;
        dialogs::information(this, title, QStringLiteral("گزارش روزانه با موفقیت حذف شد."));
        // The plan stays: its groups come back as new panels, so that a later save stores
        // panels rather than a report without groups.
        load_plan(/*quiet=*/true);
    });
}

// Gathers what the exports and printing need, or warns and returns nothing when the date has no
// plan or the panels do not belong to it. It takes the entries as they stand in the panels, so
// changes not yet saved are written out as well.
std::optional<DailyWorkReportForm::ExportData>
DailyWorkReportForm::get_export_data(const QString& warning_title)
{
    const QString date = report_date();
    const std::optional<FullWorkPlan> plan = work_plan_repository::get_full_work_plan(date);
    if (!plan) {
        dialogs::warning(this, warning_title, kNoPlan);
        return std::nullopt;
    }
    if (!panels_match(date, plan->plan.id, warning_title))
        return std::nullopt;
    return ExportData{date, trimmed_text(ui.general_description), build_export_groups(*plan)};
}

// Combines two sources by group id: number, supervisor, members, areas and work come from the plan
// just read, while status, progress and the written texts come from the panels. The result keeps
// the panels' order, and a panel whose group is no longer in the plan is left out.
QList<WorkReportGroup> DailyWorkReportForm::build_export_groups(const FullWorkPlan& plan) const
{
    // Holds pointers into plan.groups, which stay valid because the plan is const here and
    // outlives the table.
    QHash<qint64, const PlanGroup*> planned;
    for (const PlanGroup& group : plan.groups)
        planned.insert(group.id, &group);

    QList<WorkReportGroup> groups;
    for (const GroupEntry& entry : group_widgets) {
        const auto found = planned.constFind(entry.group_id);
        if (found == planned.cend())
            continue;
        const PlanGroup& group = **found;
        const GroupTexts texts = texts_of(group);
        const daily_work_report_ui::GroupPanel& panel = entry.data;
        groups.append({group.group_number, texts.supervisor, texts.members, texts.areas, texts.work,
                       panel.status->currentText(), panel.progress->value(),
                       trimmed_text(panel.problems), trimmed_text(panel.description)});
    }
    return groups;
}

void DailyWorkReportForm::export_excel()
{
    export_file({QStringLiteral("Excel"), QStringLiteral("ذخیره گزارش Excel"),
                 QStringLiteral("گزارش کار روزانه.xlsx"), QStringLiteral("Excel Files (*.xlsx)"),
                 QStringLiteral("ساخت فایل Excel انجام نشد."),
                 QStringLiteral("فایل Excel با موفقیت ایجاد شد.")},
                &daily_work_report_excel::export_daily_work_report_excel);
}

void DailyWorkReportForm::export_pdf()
{
    export_file({QStringLiteral("PDF"), QStringLiteral("ذخیره گزارش PDF"),
                 QStringLiteral("گزارش کار روزانه.pdf"), QStringLiteral("PDF Files (*.pdf)"),
                 QStringLiteral("ساخت فایل PDF انجام نشد."),
                 QStringLiteral("فایل PDF با موفقیت ایجاد شد.")},
                &daily_work_report_pdf::export_daily_work_report_pdf);
}

// The shared path of both file exports; the texts and the exporter function are what differs. The
// report is gathered before the file dialog opens, so the user is not asked for a place when there
// is nothing to write.
void DailyWorkReportForm::export_file(const ExportTexts& texts, Exporter exporter)
{
    failure::guard(this, [&] {
        const auto report = get_export_data(texts.title);
        if (!report)
            return;
        // The system may know no documents folder and give an empty text; the home folder is then
        // proposed instead.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        const QString path = dialogs::get_save_file_name(
            this, texts.caption, QDir(folder).filePath(texts.file_name), texts.filter);
        // An empty path means the dialog was cancelled, which ends the export without a message.
        if (path.isEmpty())
            return;
        // A failure in the exporter is reported under the format's own text, and the success
        // message appears only when the exporter did not throw.
        if (failure::attempt(this, texts.failure, failure::empty_line, [&] {
                exporter(path, kTitle, report->report_date, report->general_description,
                         report->groups);
            }))
            dialogs::information(this, texts.title, texts.success);
    });
}

// Writes the report as a PDF in the temporary folder and hands it to the system's PDF viewer. The
// file is removed if making it fails, if the print dialog is cancelled or if no viewer can be
// opened; after a successful opening it has to stay, since the viewer reads it later.
void DailyWorkReportForm::print_report()
{
    failure::guard(this, [this] {
        const auto report = get_export_data(QStringLiteral("چاپ"));
        if (!report)
            return;
        const QString fixed_text = QStringLiteral("ساخت گزارش برای چاپ انجام نشد.");
        // A new file of its own name in the temporary folder, kept after this action for the
        // viewer that reads it.
        QString path;
        if (!failure::attempt(this, fixed_text, failure::empty_line, [&] {
                QTemporaryFile file(temporary_prints::file_template());
                // The QTemporaryFile object ends with this block, and with automatic removal on it
                // would take the PDF with it.
                file.setAutoRemove(false);
                if (!file.open())
                    throw std::runtime_error(file.errorString().toStdString());
                // The name exists only once the file is open. Noting it before the export lets the
                // failure branch below remove a half-written PDF; an empty path there means no
                // file was made.
                path = file.fileName();
                // Closed before the exporter writes to the same path, since a file still held open
                // can block a second writer on Windows.
                file.close();
                daily_work_report_pdf::export_daily_work_report_pdf(
                    path, kTitle, report->report_date, report->general_description, report->groups);
            })) {
            if (!path.isEmpty())
                QFile::remove(path);
            return;
        }

        QPrinter printer(QPrinter::HighResolution);
        if (!dialogs::accept_print_dialog(&printer, this)) {
            QFile::remove(path);
            return;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            QFile::remove(path);
            dialogs::critical(
                this, titles::error,
                QStringLiteral(
                    "برنامه‌ای برای باز کردن فایل PDF پیدا نشد."));
        }
    });
}

// Turns the plan into crews of ids and leaves the adding up to head_count. People without a record
// are left out: a group with a known supervisor and three members, one of them deleted, becomes a
// crew with the supervisor's id and two member ids. A missing supervisor leaves supervisor_id at
// its initial value.
int DailyWorkReportForm::count_active_personnel(const FullWorkPlan& plan)
{
    // Only people whose records exist are at work: a deleted person has no first name.
    QList<head_count::Crew> crews;
    crews.reserve(plan.groups.size());
    for (const PlanGroup& group : plan.groups) {
        head_count::Crew crew;
        if (group.supervisor)
            crew.supervisor_id = group.supervisor_id;
        for (const PlanMember& member : group.members)
            if (member.person)
                crew.member_ids.append(member.personnel_id);
        crews.append(crew);
    }
    return head_count::count_people_at_work(crews);
}

// The position follows the name in brackets, as in "name (position)"; without a position the
// brackets are left out too.
QString DailyWorkReportForm::person_text(const PlanPerson& person)
{
    QString text = person_name::full(person.first_name, person.last_name);
    if (!person.position_name.isEmpty())
        text += QStringLiteral(" (") + person.position_name + u')';
    return text;
}

// Used for what is saved or exported, so blanks and line breaks around an entry are not written.
// entries() does not trim, so adding such blanks still counts as a change.
QString DailyWorkReportForm::trimmed_text(const QTextEdit* edit)
{
    return plain_text(edit).trimmed();
}
