#pragma once

#include "ui/work_area_ui.h"

#include <QMainWindow>
#include <QString>

#include <optional>

// The work areas window: lists every area, adds, edits and deactivates them. An area is
// never deleted here; a deactivated one is made active again through Edit. Each request
// from the main window builds a new window, which loads the table once when built: a
// failure of that first load leaves the constructor, so the window never opens.
class WorkAreaForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit WorkAreaForm(QWidget* parent = nullptr);

    // The area chosen in the table, or empty when none is chosen.
    std::optional<qint64> selected_area_id;

    // Re-reads the table and forgets the chosen area; the inputs keep what they hold.
    void load_areas();
    void select_area();
    void add_area();
    void edit_area();
    void delete_area();
    void clear_form();

private:
    WorkAreaUI ui;
    void connect_buttons();
};
