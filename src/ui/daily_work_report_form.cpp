#include "ui/daily_work_report_form.h"

#include "program/temporary_prints.h"
#include "reports/daily_work_report_excel.h"
#include "reports/daily_work_report_pdf.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"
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
#include <QSet>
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
using work_plan_repository::FullWorkPlan;

const QString kTitle = QStringLiteral("گزارش کار روزانه پروژه");
const QString kNoPlan = QStringLiteral("برای این تاریخ پلن کاری وجود ندارد.");
const QString kCountPrefix = QStringLiteral("تعداد افراد فعال: ");
const QString kCountSuffix = QStringLiteral(" نفر");

// The texts of a planned group as the panels and the exports show them, without captions.
struct GroupTexts
{
    QString supervisor;
    QString members;
    QString areas;
    QString work;
};

GroupTexts texts_of(const work_plan_repository::GroupEntry& entry)
{
    const QString separator = QStringLiteral("، ");
    GroupTexts texts;
    texts.supervisor = DailyWorkReportForm::person_text(
        entry.group.value("supervisor_first_name"),
        entry.group.value("supervisor_last_name"),
        entry.group.value("supervisor_position"));
    QStringList members;
    for (const Row& member : entry.members)
        members.append(DailyWorkReportForm::person_text(member.value("first_name"),
                                                        member.value("last_name"),
                                                        member.value("position_name")));
    texts.members = members.join(separator);
    QStringList areas;
    for (const Row& area : entry.areas)
        areas.append(area.value("area_name").toString());
    texts.areas = areas.join(separator);
    texts.work = entry.group.value("work_description").toString();
    return texts;
}

qint64 id_of(const Row& row)
{
    return row.value("id").toLongLong();
}

} // namespace

DailyWorkReportForm::DailyWorkReportForm(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setup_ui(this);

    const auto load = [this] { failure::guard(this, [this] { load_plan(); }); };
    connect(ui.report_date, &JalaliDateEdit::dateChanged, this, load);
    connect(ui.refresh_button, &QPushButton::clicked, this, load);
    connect(ui.save_button, &QPushButton::clicked, this, &DailyWorkReportForm::save_report);
    connect(ui.delete_button, &QPushButton::clicked, this, &DailyWorkReportForm::delete_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &DailyWorkReportForm::export_excel);
    connect(ui.pdf_button, &QPushButton::clicked, this, &DailyWorkReportForm::export_pdf);
    connect(ui.print_button, &QPushButton::clicked, this, &DailyWorkReportForm::print_report);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);

    // A failure while loading is shown, and the window still opens (without panels).
    failure::guard(this, [this] { load_plan(/*quiet=*/true); });
}

QString DailyWorkReportForm::report_date() const { return ui.report_date->get_gregorian_string(); }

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

void DailyWorkReportForm::load_plan(bool quiet)
{
    loaded_date_.reset();
    clear_groups();
    const QString date = report_date();
    ui.general_description->clear();

    const std::optional<FullWorkPlan> plan = work_plan_repository::get_full_work_plan(date);
    if (!plan) {
        reset_count();
        loaded_date_ = date;
        if (!quiet)
            dialogs::information(this, QStringLiteral("پلن کاری"),
                                 QStringLiteral("برای تاریخ انتخاب شده پلن کاری ثبت نشده است."));
        return;
    }
    ui.active_personnel_label->setText(kCountPrefix + QString::number(count_active_personnel(*plan))
                                       + kCountSuffix);

    // Panels are built while the container is hidden from layout work, then shown at once.
    ui.groups_container->setUpdatesEnabled(false);
    for (const auto& entry : plan->groups) {
        auto panel = daily_work_report_ui::create_group_widget(
            entry.group.value("group_number").toInt());
        const GroupTexts texts = texts_of(entry);
        panel.supervisor->setText(supervisor_caption + texts.supervisor);
        panel.members->setText(members_caption + texts.members);
        panel.areas->setText(areas_caption + texts.areas);
        panel.work->setText(work_caption + texts.work);
        ui.groups_layout->addWidget(panel.frame);
        group_widgets.append({id_of(entry.group), panel});
    }
    ui.groups_container->setUpdatesEnabled(true);

    if (const auto saved = daily_work_report_repository::get_daily_report(date))
        load_saved_report(*saved);
    loaded_date_ = date;
}

void DailyWorkReportForm::load_saved_report(const daily_work_report_repository::DailyReport& report)
{
    ui.general_description->setPlainText(
        report.report.value("general_description").toString());
    for (const Row& row : report.groups) {
        const qint64 group_id = row.value("work_group_id").toLongLong();
        const auto entry = std::find_if(group_widgets.cbegin(), group_widgets.cend(),
                                        [group_id](const GroupEntry& e) { return e.group_id == group_id; });
        if (entry == group_widgets.cend())
            continue;
        const daily_work_report_ui::GroupPanel& panel = entry->data;
        const int status = panel.status->findText(row.value("status").toString());
        if (status >= 0)
            panel.status->setCurrentIndex(status);
        panel.progress->setValue(row.value("progress_percent").toInt());
        panel.problems->setPlainText(row.value("problems").toString());
        panel.description->setPlainText(row.value("description").toString());
    }
}

void DailyWorkReportForm::save_report()
{
    const QString title = QStringLiteral("ذخیره گزارش");
    failure::guard(this, [&] {
        const QString date = report_date();
        const OptionalRow plan = daily_work_report_repository::get_work_plan_by_date(date);
        if (!plan) {
            dialogs::warning(this, title, kNoPlan);
            return;
        }
        // Panels of a load that failed half way would replace the stored rows with new-panel
        // values (or with none); only a complete load of this date is saved.
        if (loaded_date_ != date) {
            dialogs::warning(this, title,
                             QStringLiteral("پلن کاری این تاریخ کامل بارگذاری نشده است. ابتدا بازخوانی کنید."));
            return;
        }
        const auto existing = daily_work_report_repository::get_daily_report(date);

        const QString description = trimmed_text(ui.general_description);
        QList<daily_work_report_repository::GroupRecord> records;
        records.reserve(group_widgets.size());
        for (const GroupEntry& entry : std::as_const(group_widgets)) {
            const daily_work_report_ui::GroupPanel& panel = entry.data;
            records.append({entry.group_id, panel.supervisor->text(), panel.members->text(),
                            panel.areas->text(), panel.work->text(), panel.status->currentText(),
                            panel.progress->value(), trimmed_text(panel.problems),
                            trimmed_text(panel.description)});
        }

        QString success;
        const bool saved = failure::attempt(this, QStringLiteral("ذخیره گزارش انجام نشد."),
                                            failure::empty_line, [&] {
            if (existing) {
                daily_work_report_repository::update_full_daily_report(
                    id_of(existing->report), description, records);
                success = QStringLiteral("گزارش روزانه با موفقیت ویرایش شد.");
            } else {
                daily_work_report_repository::save_full_daily_report(id_of(*plan), date,
                                                                     description, records);
                success = QStringLiteral("گزارش روزانه با موفقیت ثبت شد.");
            }
        });
        if (saved)
            dialogs::information(this, QStringLiteral("گزارش روزانه"), success);
    });
}

void DailyWorkReportForm::delete_report()
{
    const QString title = QStringLiteral("حذف گزارش");
    failure::guard(this, [&] {
        const auto existing = daily_work_report_repository::get_daily_report(report_date());
        if (!existing) {
            dialogs::warning(this, title, QStringLiteral("برای این تاریخ گزارشی ثبت نشده است."));
            return;
        }
        if (!dialogs::ask_yes_no(this, title,
                                 QStringLiteral("آیا از حذف گزارش روزانه این تاریخ اطمینان دارید؟\n\n"
                                                "تمام اطلاعات گزارش گروهها نیز حذف خواهد شد."),
                                 dialogs::Default::No))
            return;
        if (!failure::attempt(this, QStringLiteral("حذف گزارش انجام نشد."), failure::empty_line,
                              [&] { daily_work_report_repository::delete_daily_report(id_of(existing->report)); }))
            return;
        clear_groups();
        ui.general_description->clear();
        reset_count();
        dialogs::information(this, title, QStringLiteral("گزارش روزانه با موفقیت حذف شد."));
    });
}

std::optional<DailyWorkReportForm::ExportData> DailyWorkReportForm::get_export_data()
{
    const QString date = report_date();
    const std::optional<FullWorkPlan> plan = work_plan_repository::get_full_work_plan(date);
    if (!plan)
        return std::nullopt;
    return ExportData{date, trimmed_text(ui.general_description), build_export_groups(*plan)};
}

QList<WorkReportGroup> DailyWorkReportForm::build_export_groups(const FullWorkPlan& plan) const
{
    QHash<qint64, const work_plan_repository::GroupEntry*> planned;
    for (const auto& entry : plan.groups)
        planned.insert(id_of(entry.group), &entry);

    QList<WorkReportGroup> groups;
    for (const GroupEntry& entry : group_widgets) {
        const auto found = planned.constFind(entry.group_id);
        if (found == planned.cend())
            continue;
        const work_plan_repository::GroupEntry& group = **found;
        const GroupTexts texts = texts_of(group);
        const daily_work_report_ui::GroupPanel& panel = entry.data;
        groups.append({group.group.value("group_number").toInt(), texts.supervisor,
                       texts.members, texts.areas, texts.work, panel.status->currentText(),
                       panel.progress->value(), trimmed_text(panel.problems),
                       trimmed_text(panel.description)});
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

void DailyWorkReportForm::export_file(const ExportTexts& texts, Exporter exporter)
{
    failure::guard(this, [&] {
        const auto report = get_export_data();
        if (!report) {
            dialogs::warning(this, texts.title, kNoPlan);
            return;
        }
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        const QString path = dialogs::get_save_file_name(
            this, texts.caption, QDir(folder).filePath(texts.file_name), texts.filter);
        if (path.isEmpty())
            return;
        if (failure::attempt(this, texts.failure, failure::empty_line, [&] {
                exporter(path, kTitle, report->report_date, report->general_description,
                         report->groups);
            }))
            dialogs::information(this, texts.title, texts.success);
    });
}

void DailyWorkReportForm::print_report()
{
    failure::guard(this, [this] {
        const auto report = get_export_data();
        if (!report) {
            dialogs::warning(this, QStringLiteral("چاپ"), kNoPlan);
            return;
        }
        const QString fixed_text = QStringLiteral("ساخت گزارش برای چاپ انجام نشد.");
        // A new file of its own name in the temporary folder, kept after this action for the
        // viewer that reads it.
        QString path;
        if (!failure::attempt(this, fixed_text, failure::empty_line, [&] {
                QTemporaryFile file(temporary_prints::file_template());
                file.setAutoRemove(false);
                if (!file.open())
                    throw std::runtime_error(file.errorString().toStdString());
                path = file.fileName();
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
            dialogs::critical(this, titles::error,
                              QStringLiteral("برنامه‌ای برای باز کردن فایل PDF پیدا نشد."));
        }
    });
}

int DailyWorkReportForm::count_active_personnel(const FullWorkPlan& plan)
{
    qsizetype members = 0;
    QSet<qint64> supervisors;
    for (const auto& entry : plan.groups) {
        members += entry.members.size();
        if (!entry.group.is_null("supervisor_id"))
            supervisors.insert(entry.group.value("supervisor_id").toLongLong());
    }
    return int(members + supervisors.size());
}

QString DailyWorkReportForm::person_text(const QVariant& first_name, const QVariant& last_name,
                                         const QVariant& position)
{
    QString text = first_name.toString() + u' ' + last_name.toString();
    const QString position_name = position.toString();
    if (!position_name.isEmpty())
        text += QStringLiteral(" (") + position_name + u')';
    return text;
}

QString DailyWorkReportForm::trimmed_text(const QTextEdit* edit)
{
    return plain_text(edit).trimmed();
}
