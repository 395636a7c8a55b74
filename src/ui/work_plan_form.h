#pragma once

#include "records/attendance_record.h"
#include "ui/work_plan_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <optional>

class QComboBox;
class QPushButton;

// The daily work plan: numbered groups, each with a supervisor, members, work areas and a
// work description, built from the people stored as present on the plan date. Groups are
// built one at a time in the editing area, collected in the table, and saved together as
// the date's plan, which replaces whatever plan the date had.
class WorkPlanForm final : public QMainWindow
{
    Q_OBJECT

public:
    // A person or a work area of a group: its stored id and the text the window shows for it.
    struct Entry
    {
        qint64 id = 0;
        QString text;
    };
    // One group of the plan as the window holds it: what the table shows and save_plan stores.
    struct Group
    {
        int number = 0;
        Entry supervisor;
        QList<Entry> members;
        QList<Entry> areas;
        QString description;
    };

    explicit WorkPlanForm(QWidget* parent = nullptr);

    // The groups of the plan, one for each table row, in table order.
    QList<Group> groups;
    // The number the next new group receives.
    int group_number = 1;
    // The table row whose group is in the editing area, if a group is being edited.
    std::optional<int> editing_row;
    // The id of the stored plan that the table was loaded from (or saved as); empty when the
    // table holds no stored plan. Saving over any other stored plan asks first.
    std::optional<qint64> loaded_plan_id;

    QString get_plan_date() const;
    void load_personnel();
    void load_work_areas();
    void add_member();
    void remove_member();
    void add_area();
    void remove_area();
    void add_group();
    void edit_group(QPushButton* button);
    void delete_group(QPushButton* button);
    void clear_group();
    void save_plan();
    // Asks whether the end-of-day report of the given groups may be deleted with the plan
    // change; No is the default.
    static bool confirm_report_loss(QWidget* parent, const QList<int>& group_numbers);
    void refresh_form();
    void load_saved_plan();
    // Display text of a person: the position ("بدون سمت" when there is none), " - ", the first
    // and the last name.
    static QString person_text(const QString& position_name, const QString& first_name,
                               const QString& last_name);
    // person_text of a person present on the plan date.
    static QString format_person(const PresentPerson& person);
    void update_active_personnel_count();

    // The table row whose operations cell holds the button, or -1.
    int find_row(const QPushButton* button) const;
    // The work description as typed, line breaks as "\n".
    QString description_text() const;

private:
    WorkPlanUI ui;
    QWidget* create_operations_cell();
    // Appends a table row for the group and the group to groups.
    void append_group(const Group& group);
    // Shows groups[row] in the cells of that table row.
    void show_group(int row);
    void stop_editing();
    void fit_rows();
};
