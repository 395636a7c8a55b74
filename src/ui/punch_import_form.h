#pragma once

#include "calculations/punch_file.h"
#include "ui/punch_import.h"
#include "ui/punch_import_ui.h"

#include <QMainWindow>
#include <QStringList>

#include <optional>

class PunchPreviewModel;
class QAbstractItemDelegate;

// The import of a time clock's punch file into the day sheets. The clerk chooses the file, the
// window reads it (UTF-8 with or without its mark, UTF-16, Windows-1256) and proposes how its
// columns are read: the mapping used last when it fits the file, otherwise one guessed from
// the file. The first lines show live how the mapping reads them. "پیش‌نمایش" reads the
// whole file and shows per date and person what would be stored, with the problems; nothing is
// stored until "ذخیره در حضور و غیاب" is pressed and confirmed, and only for the preview shown
// (a change of the mapping or options asks for a new preview).
class PunchImportForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit PunchImportForm(QWidget* parent = nullptr);

    void choose_file();
    // Reads the file and sets up the mapping; false (after a warning) when it cannot be read.
    bool open_file(const QString& path);
    // The mapping and options as the widgets show them.
    punch_file::Mapping mapping() const;
    punch_import::Options options() const;
    void set_mapping(const punch_file::Mapping& mapping);
    void preview();
    void save_import();

    // The preview shown, if any.
    const std::optional<punch_import::Preview>& shown_preview() const { return preview_; }

private:
    PunchImportUI ui;
    void fill_column_combos();
    void show_sample();
    void mapping_changed();
    void clear_preview();
    void remember_mapping();
    std::optional<punch_file::Mapping> remembered_mapping() const;

    QStringList lines_;     // the file's lines
    int columns_ = 0;       // the most columns a line of the file's start splits into
    bool filling_ = false;  // the window itself is setting the mapping's widgets
    std::optional<punch_file::ReadResult> read_;  // the read behind the preview shown
    std::optional<punch_import::Preview> preview_;
    PunchPreviewModel* model_ = nullptr;
    QAbstractItemDelegate* sample_delegate_ = nullptr;  // right-to-left Persian cells
};
