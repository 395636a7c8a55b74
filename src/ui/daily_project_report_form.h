#pragma once

#include "records/project_report_group.h"
#include "ui/daily_project_report_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QFrame;
class QPdfDocument;
class QPrinter;

// The stored work plan of one day as a layout of the project's crews: one card per group with
// its number, members and their positions, supervisor, work areas and work description, and
// a head count. The report is read only when "نمایش گزارش" is pressed; the Excel and PDF
// exports and printing (a print preview of the PDF) write the report last shown, under the
// date in the field at that moment.
class DailyProjectReportForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit DailyProjectReportForm(QWidget* parent = nullptr);

    // The report last loaded successfully; empty until then.
    QList<ReportGroup> current_report;

    void load_report();
    // Takes every item out of the cards' layout and disposes of its widgets.
    void clear_report();
    // Member rows of all groups plus the distinct supervisors whose records exist.
    void update_active_personnel_count();
    void export_excel();
    void export_pdf();
    void print_report();

    // What differs between saving the shown report as a workbook and as a PDF document.
    struct SaveKind
    {
        const QString& title;
        QString caption;
        QString extension;
        QString filter;
        QString failure_text;
        QString success_text;
        void (*write)(const QList<ReportGroup>& report, const QString& date, const QString& path);
    };
    // Asks where to save the shown report under the date in the field and writes it there; a
    // report not shown yet is refused with a warning.
    void save_report(const SaveKind& kind);

    QFrame* create_group_card(const ReportGroup& group);
    QFrame* create_supervisor_box(const ReportGroup& group);
    QFrame* create_member_box(const ReportGroup& group);

    // Paints every page of the document onto the printer, each as large as the printable area
    // holds with its proportions kept, centred, and rendered at the printer's resolution.
    // Does nothing for a document without pages or a printer that cannot be painted on.
    static void print_pdf_document(QPrinter* printer, QPdfDocument* document);
    // Loads the PDF file as a document owned by parent; throws "فایل PDF قابل خواندن نیست."
    // when it has no pages (unreadable or empty).
    static QPdfDocument* open_pdf_document(const QString& path, QObject* parent);

private:
    DailyProjectReportUI ui;
};
