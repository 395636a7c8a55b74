/*
 * Builds the window from top to bottom: year selection, heading, table and a row of buttons. The
 * widgets the form needs later are kept in member pointers, while Qt's parent ownership takes care
 * of deleting them. The year list is filled here, but the table starts without rows and no signals
 * are connected, which leaves behaviour to the caller.
 */
#include "ui/annual_leave_report_ui.h"

#include "reports/annual_leave_excel.h"
#include "ui/month_choice.h"
#include "ui/named.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void AnnualLeaveReportUI::setup_ui(QMainWindow* window)
{
    window->setWindowTitle(QStringLiteral("گزارش مرخصی سالانه"));
    window->resize(1200, 650);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    // Created without a parent; adding it to the layout below hands it to the central widget.
    auto* year_box = named(new QGroupBox(QStringLiteral("انتخاب سال گزارش")), "year_box");
    auto* year_layout = new QHBoxLayout(year_box);
    year_combo = named(new QComboBox(), "year_combo");
    year_layout->addWidget(caption_for(new QLabel(QStringLiteral("سال:")), year_combo));
    year_combo->setMinimumWidth(100);
    month_choice::fill_years(year_combo);
    year_layout->addWidget(year_combo);
    load_button = named(new QPushButton(QStringLiteral("نمایش گزارش")), "load_button");
    year_layout->addWidget(load_button);
    // Takes up the spare width, so the year controls stay together at the start of the row.
    year_layout->addStretch();
    layout->addWidget(year_box);

    const QString report_caption = QStringLiteral("گزارش مرخصی سالانه");
    report_title = named(new QLabel(report_caption), "report_title");
    report_title->setAlignment(Qt::AlignCenter);
    QFont title_font = report_title->font();
    title_font.setBold(true);
    title_font.setPointSize(16);
    report_title->setFont(title_font);
    layout->addWidget(report_title);

    // Named after the heading above it (which gains the year once a report is shown).
    report_table =
        captioned(named(new QTableWidget(0, kColumnCount), "report_table"), report_caption);
    // Titles are assigned by position, so their order has to match the Column enum by which the
    // cells are filled.
    report_table->setHorizontalHeaderLabels(annual_leave_excel::column_titles());
    report_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The columns share the table's full width equally and cannot be resized by hand.
    report_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(report_table);

    auto* buttons = new QHBoxLayout();
    excel_button = named(new QPushButton(QStringLiteral("خروجی Excel")), "excel_button");
    excel_button->setMinimumWidth(130);
    buttons->addWidget(excel_button);
    // The stretch between the two buttons pushes them to opposite ends of the row.
    buttons->addStretch();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    close_button->setMinimumWidth(100);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
