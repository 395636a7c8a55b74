/*
 * Fills a table while its model's signals are blocked, then reports the whole grid as changed in
 * one signal.
 */
#include "ui/quiet_fill.h"

#include <QSignalBlocker>
#include <QTableWidget>

void fill_quietly(QTableWidget* table, const std::function<void()>& fill)
{
    QAbstractItemModel* const model = table->model();
    {
        // The inner scope must end before dataChanged is emitted, or the blocker would swallow
        // that signal too.
        const QSignalBlocker quiet(model);
        fill();
    }
    // An empty model has no corner cells to name.
    if (model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0),
                                model->index(model->rowCount() - 1, model->columnCount() - 1));
}
