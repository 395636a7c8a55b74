#pragma once

#include <functional>

class QTableWidget;

// Runs fill, which sets the items of the table's rows (already counted), while the table's
// model is silent, and then tells the views once that any of its items may have changed. A
// list of thousands of items is filled with one signal instead of one for each item set; the
// table's own itemChanged is not emitted for them.
void fill_quietly(QTableWidget* table, const std::function<void()>& fill);
