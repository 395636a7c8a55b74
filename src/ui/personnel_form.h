#pragma once

#include "ui/personnel_ui.h"

#include <QMainWindow>

#include <optional>

// The personnel window: register, change and delete persons. The position list is filled
// once, when the window is built; the table then and after each change made here. A failure
// while either loads at construction leaves the constructor (the window does not open).
class PersonnelForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit PersonnelForm(QWidget* parent = nullptr);

    // The id of the person chosen in the table; empty when none is chosen.
    std::optional<qint64> selected_id;
    // The chosen person's name as stored (person_name::full of the two parts, each trimmed),
    // whatever the inputs hold now.
    QString selected_name;

    void load_job_positions();
    void load_personnel();
    void select_person();
    void add_person();
    void edit_person();
    void delete_person();
    void clear_form();

private:
    PersonnelUI ui;
    void connect_buttons();
};
