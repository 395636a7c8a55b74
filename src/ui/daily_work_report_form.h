#pragma once

#include "database/daily_work_report_repository.h"
#include "database/work_plan_repository.h"
#include "reports/work_report_group.h"
#include "ui/daily_work_report_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <optional>

// The end-of-day work report: one panel per group of the day's stored work plan, in which the
// office records the execution status, progress, problems and remarks of the group, plus one
// general description of the day. The report is saved against the plan's group ids, reloaded,
// deleted, written as Excel and PDF, and printed through the desktop's PDF viewer.
class DailyWorkReportForm final : public QMainWindow
{
    Q_OBJECT

public:
    // A panel now shown and the planned group (work_groups.id) it reports on.
    struct GroupEntry
    {
        qint64 group_id = 0;
        daily_work_report_ui::GroupPanel data;
    };

    // What the exports and printing write: the date, the trimmed general description and one
    // record per panel whose group is still in the plan.
    struct ExportData
    {
        QString report_date;
        QString general_description;
        QList<WorkReportGroup> groups;
    };

    // Loads the plan of the date shown (today), so that the window never holds a stored
    // report's date without its panels.
    explicit DailyWorkReportForm(QWidget* parent = nullptr);

    DailyWorkReportUI ui;
    QList<GroupEntry> group_widgets;

    // The date field's date as a stored date YYYY-MM-DD.
    QString report_date() const;

    void clear_groups();
    void reset_count();
    // Rebuilds the panels from the date's stored plan and applies its saved report. Without a
    // plan the information box "پلن کاری" is shown, unless quiet.
    void load_plan(bool quiet = false);
    void load_saved_report(const daily_work_report_repository::DailyReport& report);
    void save_report();
    void delete_report();
    // Nothing when the date has no plan.
    std::optional<ExportData> get_export_data();
    QList<WorkReportGroup> build_export_groups(const work_plan_repository::FullWorkPlan& plan) const;
    void export_excel();
    void export_pdf();
    void print_report();

    // Members summed over the groups (a member of two groups counts twice), plus the distinct
    // supervisors.
    static int count_active_personnel(const work_plan_repository::FullWorkPlan& plan);
    // "first last", then " (position)" when there is a position.
    static QString person_text(const QVariant& first_name, const QVariant& last_name,
                               const QVariant& position);

private:
    // The text boxes' contents without white space at either end.
    static QString trimmed_text(const QTextEdit* edit);
    // The texts of one export's boxes and save dialog.
    struct ExportTexts
    {
        QString title;      // of the warning and the success box
        QString caption;    // of the save dialog
        QString file_name;  // proposed, in the user's documents folder
        QString filter;
        QString failure;    // the fixed text before the failure's own
        QString success;
    };
    using Exporter = void (*)(const QString& file_path, const QString& title,
                              const QString& report_date, const QString& general_description,
                              const QList<WorkReportGroup>& groups);
    // Reads the export data afresh, asks for the file and writes it with the exporter.
    void export_file(const ExportTexts& texts, Exporter exporter);

    // The date whose plan (and saved report) the panels were last loaded from completely; none
    // while a load failed half way, so that a save cannot write the panels of a partial load.
    std::optional<QString> loaded_date_;
};
