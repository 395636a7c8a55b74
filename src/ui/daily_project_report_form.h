#pragma once

#include "records/project_report_group.h"
#include "ui/daily_project_report_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QFrame;
class QLabel;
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

    // Paints every page of the document onto the printer, each as large as the printable area
    // holds with its proportions kept, centred, and rendered at the printer's resolution.
    // Does nothing for a document without pages or a printer that cannot be painted on.
    static void print_pdf_document(QPrinter* printer, QPdfDocument* document);
    // Loads the PDF file as a document owned by parent; throws "فایل PDF قابل خواندن نیست."
    // when it has no pages (unreadable or empty).
    static QPdfDocument* open_pdf_document(const QString& path, QObject* parent);

private:
    // A group's card and the labels whose texts follow the group. A card shown for one day is
    // filled again with the next day's group of the same number of members (or none) instead of
    // being made anew: its widgets, already polished and measured, need only their new texts.
    struct Card
    {
        QFrame* frame = nullptr;
        QLabel* header = nullptr;
        QList<QLabel*> members;  // empty: the card says that no member is recorded
        QLabel* supervisor_name = nullptr;
        QLabel* areas = nullptr;
        QLabel* description = nullptr;
    };

    // A card with as many member lines as the group has members, filled with the group.
    Card build_card(const ReportGroup& group);
    QFrame* create_member_box(Card& card, qsizetype member_count);
    QFrame* create_supervisor_box(Card& card);
    // Sets every text and caption of the card that comes from the group.
    static void fill_card(Card& card, const ReportGroup& group);

    DailyProjectReportUI ui;
    QList<Card> cards_;  // in the layout's order, when the layout shows cards
};
