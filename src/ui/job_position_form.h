#pragma once

#include "ui/job_position_ui.h"

#include <QMainWindow>

#include <optional>

// The job positions window: add, rename, describe and delete positions and specialties.
// The table is loaded when the window is built and again after each change made here;
// a failure while it loads at construction leaves the constructor (the window does not open).
class JobPositionForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit JobPositionForm(QWidget* parent = nullptr);

    // The id of the position chosen in the table; empty when none is chosen.
    std::optional<qint64> selected_id;
    // The chosen position's name as stored (the table's text), whatever the inputs hold now.
    QString selected_name;

    void load_positions();
    void select_position();
    void add_position();
    void edit_position();
    void delete_position();
    void clear_form();

private:
    JobPositionUI ui;
    void connect_buttons();
};
