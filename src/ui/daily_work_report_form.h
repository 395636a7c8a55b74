#pragma once

#include "calculations/jalali_date.h"
#include "database/daily_work_report_repository.h"
#include "records/daily_work_report.h"
#include "records/plan_group.h"
#include "records/work_plan.h"
#include "records/work_report_group.h"
#include "ui/daily_work_report_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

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

    // The planned groups (work_groups.id) of the panels now shown, in their order.
    QList<qint64> group_ids() const;

    // The date field's date as a stored date YYYY-MM-DD.
    QString report_date() const;

    void clear_groups();
    void reset_count();
    // Rebuilds the panels from the date's stored plan and applies its saved report. Without a
    // plan the information box "پلن کاری" is shown, unless quiet.
    void load_plan(bool quiet = false);
    void load_saved_report(const DailyWorkReport& report);
    // A date picked in the field, and the refresh button: both load the date's plan, after
    // asking when entries are not saved.
    void date_picked();
    void refresh();
    // Whether the description or any panel differs from what was last loaded or saved.
    bool has_unsaved_entries() const;
    void save_report();
    void delete_report();
    // Nothing when the date has no plan (the warning under warning_title is shown) or when its
    // plan is not the one the panels were built from (refused).
    std::optional<ExportData> get_export_data(const QString& warning_title);
    QList<WorkReportGroup> build_export_groups(const FullWorkPlan& plan) const;
    void export_excel();
    void export_pdf();
    void print_report();

    // The people at work by the plan, counted as the daily project report counts them: only
    // people whose records exist, a group's own supervisor among its members once.
    static int count_active_personnel(const FullWorkPlan& plan);
    // "first last", then " (position)" when there is a position.
    static QString person_text(const PlanPerson& person);

private:
    QList<GroupEntry> group_widgets;
    DailyWorkReportUI ui;
    // The text boxes' contents without white space at either end.
    static QString trimmed_text(const QTextEdit* edit);
    // The texts of one export's boxes and save dialog.
    struct ExportTexts
    {
        QString title;      // of the warning and the success box
        QString caption;    // of the save dialog
        QString file_name;  // proposed, in the user's documents folder
        QString filter;
        QString failure;  // the fixed text before the failure's own
        QString success;
    };
    using Exporter = void (*)(const QString& file_path, const QString& title,
                              const QString& report_date, const QString& general_description,
                              const QList<WorkReportGroup>& groups);
    // Reads the export data afresh, asks for the file and writes it with the exporter.
    void export_file(const ExportTexts& texts, Exporter exporter);

    // Asks before entries not yet saved are dropped; true when there are none or the user
    // agrees.
    bool confirm_discard();
    // Whether the panels were loaded completely for the date, from its stored plan of that id;
    // refuses with a warning when not (a partial load under title, a plan replaced since
    // under the window's own title).
    bool panels_match(const QString& date, qint64 stored_plan_id, const QString& title);
    // The description and each panel's group and entries, as compared for unsaved changes.
    QStringList entries() const;

    // The date whose plan (and saved report) the panels were last loaded from completely, and
    // that plan's id (none for a date without a plan); nothing while a load failed half way, so
    // that a save cannot write the panels of a partial load.
    struct Loaded
    {
        QString date;
        std::optional<qint64> plan_id;
    };
    std::optional<Loaded> loaded_;
    // The day the panels show, for putting the field back when a date pick is called off.
    JalaliDate shown_date_;
    // entries() as last loaded or saved.
    QStringList loaded_entries_;
};
