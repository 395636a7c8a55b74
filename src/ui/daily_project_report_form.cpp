#include "ui/daily_project_report_form.h"

#include "calculations/head_count.h"
#include "database/daily_project_report_repository.h"
#include "program/temporary_prints.h"
#include "records/person_name.h"
#include "reports/daily_project_excel.h"
#include "reports/daily_project_pdf.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"
#include "ui/measured_label.h"
#include "ui/named.h"
#include "ui/printed_page.h"
#include "ui/titles.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// The look of the cards, set once on the cards' container: one style sheet matched by object
// name costs far less than a style sheet of its own on each of the thousand widgets of a day.
const QString kCardStyleSheet = QStringLiteral(
    "QFrame#group_card { border: 1px solid #777777; border-radius: 5px; background-color: white; }"
    "QFrame#member_box { border: 1px solid #777777; border-radius: 4px; background-color: white; }"
    "QFrame#supervisor_box { border: 1px solid #777777; border-radius: 4px; background-color: "
    "#f5f5f5; }"
    "QFrame#member_separator { border: none; border-top: 1px solid #dddddd; }"
    "QLabel#group_header_label { font-size: 13px; font-weight: bold; padding: 4px; border: none; }"
    "QLabel#member_label { font-size: 12px; padding: 4px; border: none; }"
    "QLabel#no_member_label { font-size: 12px; padding: 5px; border: none; }"
    "QLabel#supervisor_header_label { font-size: 13px; font-weight: bold; padding: 3px; border: "
    "none; }"
    "QLabel#supervisor_name_label { font-size: 14px; font-weight: bold; padding: 5px; border: "
    "none; }"
    "QLabel#area_label, QLabel#description_label { font-size: 12px; padding: 3px; border: none; }"
    "QLabel#empty_label { font-size: 16px; padding: 30px; }");

const QString kNotShown = QStringLiteral("ابتدا گزارش روزانه را نمایش دهید.");
const QString kNotRecorded = QStringLiteral("ثبت نشده");
const QString kAreasCaption = QStringLiteral("ناحیه فعالیت: ");
const QString kDescriptionCaption = QStringLiteral("شرح کار: ");
const QString kSupervisorHeading = QStringLiteral("سرپرست");

// A card's texts, measured as few times as they can be (MeasuredLabel).
QLabel* label(const QString& text, const char* name, Qt::Alignment alignment)
{
    auto* created = named(new MeasuredLabel(text), name);
    created->setAlignment(alignment);
    return created;
}

QFrame* panel(const char* name)
{
    auto* frame = named(new QFrame(), name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// A unique, closed file of the system's temporary folder whose name ends in ".pdf"; it stays
// until the caller removes it.
QString create_temporary_pdf()
{
    QTemporaryFile file(temporary_prints::file_template());
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("فایل موقت چاپ ساخته نشد: %1 (%2)")
                                     .arg(file.fileTemplate(), file.errorString())
                                     .toStdString());
    const QString path = file.fileName();
    file.close();
    return path;
}

}  // namespace

DailyProjectReportForm::DailyProjectReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    connect(ui.show_button, &QPushButton::clicked, this, &DailyProjectReportForm::load_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &DailyProjectReportForm::export_excel);
    connect(ui.pdf_button, &QPushButton::clicked, this, &DailyProjectReportForm::export_pdf);
    connect(ui.print_button, &QPushButton::clicked, this, &DailyProjectReportForm::print_report);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    ui.report_container->setStyleSheet(kCardStyleSheet);
    // Nothing is read here, and a change of the date reads nothing either.
    ui.date_edit->set_today();
}

void DailyProjectReportForm::load_report()
{
    const QString date = ui.date_edit->get_gregorian_string();
    QList<ReportGroup> report;
    if (!failure::attempt(
            this, QStringLiteral("خواندن گزارش روزانه انجام نشد."), failure::empty_line,
            [&] { report = daily_project_report_repository::get_daily_project_report(date); }))
        return;

    current_report = report;
    update_active_personnel_count();
    // Hidden while the cards are filled or rebuilt, the container is laid out and polished once
    // when it shows again, instead of once for every widget changed or added.
    ui.report_container->hide();
    const auto show_again = qScopeGuard([this] { ui.report_container->show(); });
    if (current_report.isEmpty()) {
        clear_report();
        ui.active_personnel_label->setText(QStringLiteral("0 نفر"));
        ui.report_layout->addWidget(label(QStringLiteral("برای این تاریخ پلن کاری ثبت نشده است."),
                                          "empty_label", Qt::AlignCenter));
        ui.report_layout->addStretch();
        return;
    }
    // The stretch (or the "no plan" text) after the cards goes; the cards stay for reuse.
    while (ui.report_layout->count() > cards_.size()) {
        QLayoutItem* item = ui.report_layout->takeAt(ui.report_layout->count() - 1);
        delete item->widget();
        delete item;
    }
    while (cards_.size() > current_report.size()) {
        delete cards_.takeLast().frame;
    }
    for (qsizetype i = 0; i < current_report.size(); ++i) {
        const ReportGroup& group = current_report[i];
        if (i < cards_.size() && cards_[i].members.size() == group.members.size()) {
            fill_card(cards_[i], group);
            continue;
        }
        Card card = build_card(group);
        if (i < cards_.size()) {
            delete cards_[i].frame;  // its layout item goes with it
            cards_[i] = card;
        } else {
            cards_.append(card);
        }
        ui.report_layout->insertWidget(int(i), card.frame);
    }
    ui.report_layout->addStretch();
}

void DailyProjectReportForm::clear_report()
{
    cards_.clear();
    while (QLayoutItem* item = ui.report_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void DailyProjectReportForm::update_active_personnel_count()
{
    // The report lists only people whose records exist, and never a group's own supervisor
    // among its members.
    QList<head_count::Crew> crews;
    crews.reserve(current_report.size());
    for (const ReportGroup& group : std::as_const(current_report)) {
        head_count::Crew crew{group.supervisor_id, {}};
        for (const ReportGroupMember& member : group.members)
            crew.member_ids.append(member.id);
        crews.append(crew);
    }
    ui.active_personnel_label->setText(QString::number(head_count::count_people_at_work(crews)) +
                                       QStringLiteral(" نفر"));
}

DailyProjectReportForm::Card DailyProjectReportForm::build_card(const ReportGroup& group)
{
    Card card;
    card.frame = panel("group_card");
    auto* layout = new QVBoxLayout(card.frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto* boxes = new QHBoxLayout();
    boxes->setSpacing(6);
    boxes->addWidget(create_member_box(card, group.members.size()), 4);
    boxes->addWidget(create_supervisor_box(card), 1);
    layout->addLayout(boxes);

    card.areas = label(QString(), "area_label", Qt::AlignLeft | Qt::AlignVCenter);
    captioned(card.areas, kAreasCaption);
    card.areas->setWordWrap(true);
    layout->addWidget(card.areas);
    card.description = label(QString(), "description_label", Qt::AlignLeft | Qt::AlignVCenter);
    captioned(card.description, kDescriptionCaption);
    card.description->setWordWrap(true);
    layout->addWidget(card.description);
    fill_card(card, group);
    return card;
}

QFrame* DailyProjectReportForm::create_member_box(Card& card, qsizetype member_count)
{
    QFrame* box = panel("member_box");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    card.header = label(QString(), "group_header_label", Qt::AlignCenter);
    layout->addWidget(card.header);

    if (member_count == 0) {
        layout->addWidget(
            label(QStringLiteral("عضوی ثبت نشده است."), "no_member_label", Qt::AlignCenter));
        return box;
    }
    for (qsizetype i = 0; i < member_count; ++i) {
        // Absolute: the text is right to left, and a plain AlignRight would follow its
        // direction to the left edge.
        QLabel* member_label =
            label(QString(), "member_label", Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        card.members.append(member_label);
        layout->addWidget(member_label);
        if (i + 1 < member_count) {
            auto* line = named(new QFrame(), "member_separator");
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            layout->addWidget(line);
        }
    }
    return box;
}

QFrame* DailyProjectReportForm::create_supervisor_box(Card& card)
{
    QFrame* box = panel("supervisor_box");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(4);
    layout->addWidget(label(kSupervisorHeading, "supervisor_header_label", Qt::AlignCenter));
    card.supervisor_name = label(QString(), "supervisor_name_label", Qt::AlignCenter);
    captioned(card.supervisor_name, kSupervisorHeading);
    card.supervisor_name->setWordWrap(true);
    layout->addWidget(card.supervisor_name);
    return box;
}

void DailyProjectReportForm::fill_card(Card& card, const ReportGroup& group)
{
    const QString header = QStringLiteral("گروه ") + QString::number(group.group_number);
    card.header->setText(header);
    const QString bar = QStringLiteral("    |    ");
    for (qsizetype i = 0; i < card.members.size(); ++i) {
        const ReportGroupMember& member = group.members[i];
        card.members[i]->setText(person_name::full(member.first_name, member.last_name) + bar +
                                 (member.position_name.isEmpty() ? QStringLiteral("سمت ثبت نشده")
                                                                 : member.position_name));
        // Each member's caption is the group heading above it.
        if (card.members[i]->accessibleName() != caption_text(header))
            set_caption(card.members[i], header);
    }
    // The parts joined as stored: a supervisor whose record is gone leaves a card with a
    // one-space name line, which keeps the card's height.
    card.supervisor_name->setText(group.supervisor_first_name + QLatin1Char(' ') +
                                  group.supervisor_last_name);
    card.areas->setText(kAreasCaption +
                        (group.areas.isEmpty() ? kNotRecorded : report_group::area_text(group)));
    card.description->setText(kDescriptionCaption + (group.work_description.isEmpty()
                                                         ? kNotRecorded
                                                         : group.work_description));
}

void DailyProjectReportForm::export_excel()
{
    save_report({titles::excel_export, QStringLiteral("ذخیره گزارش Excel"), QStringLiteral(".xlsx"),
                 QStringLiteral("Excel Files (*.xlsx)"),
                 QStringLiteral("ذخیره فایل Excel انجام نشد."),
                 QStringLiteral("گزارش روزانه با موفقیت در فایل Excel ذخیره شد."),
                 &daily_project_excel::export_daily_project_report});
}

void DailyProjectReportForm::export_pdf()
{
    save_report({titles::pdf_export, QStringLiteral("ذخیره گزارش PDF"), QStringLiteral(".pdf"),
                 QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("ذخیره فایل PDF انجام نشد."),
                 QStringLiteral("گزارش روزانه با موفقیت در فایل PDF ذخیره شد."),
                 &daily_project_pdf::export_daily_project_pdf});
}

void DailyProjectReportForm::save_report(const SaveKind& kind)
{
    if (current_report.isEmpty()) {
        dialogs::warning(this, kind.title, kNotShown);
        return;
    }
    const QString date = ui.date_edit->get_gregorian_string();
    const QString path = dialogs::get_save_file_name(
        this, kind.caption, QStringLiteral("گزارش_روزانه_پروژه_") + date + kind.extension,
        kind.filter);
    if (path.isEmpty())
        return;
    if (failure::attempt(this, kind.failure_text, failure::empty_line,
                         [&] { kind.write(current_report, date, path); }))
        dialogs::information(this, kind.title, kind.success_text);
}

void DailyProjectReportForm::print_report()
{
    if (current_report.isEmpty()) {
        dialogs::warning(this, QStringLiteral("چاپ گزارش"), kNotShown);
        return;
    }
    const QString date = ui.date_edit->get_gregorian_string();

    QString temporary_path;
    QPdfDocument* document = nullptr;
    // Whatever happens below: the document is closed and the temporary file removed.
    const auto clean_up = qScopeGuard([&] {
        if (document) {
            document->close();
            delete document;
        }
        if (!temporary_path.isEmpty())
            QFile::remove(temporary_path);
    });

    failure::attempt(this, QStringLiteral("پیشنمایش چاپ ایجاد نشد."), failure::empty_line, [&] {
        temporary_path = create_temporary_pdf();
        daily_project_pdf::export_daily_project_pdf(current_report, date, temporary_path);
        document = open_pdf_document(temporary_path, this);
        QPrinter printer(QPrinter::HighResolution);
        // The document's pages are landscape; the user may still turn the paper in the preview.
        printer.setPageOrientation(QPageLayout::Landscape);
        dialogs::show_print_preview(
            &printer, this, QStringLiteral("پیشنمایش چاپ گزارش روزانه پروژه"),
            [document](QPrinter* target) { print_pdf_document(target, document); });
    });
}

QPdfDocument* DailyProjectReportForm::open_pdf_document(const QString& path, QObject* parent)
{
    auto document = std::make_unique<QPdfDocument>(parent);
    document->load(path);
    if (document->pageCount() <= 0)
        throw std::runtime_error(QStringLiteral("فایل PDF قابل خواندن نیست.").toStdString());
    return document.release();
}

void DailyProjectReportForm::print_pdf_document(QPrinter* printer, QPdfDocument* document)
{
    if (!document || document->pageCount() <= 0)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // The preview shows the pages scaled down; smooth scaling keeps thin grid lines visible.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter's origin is the top left corner of the printable page.
    const QRect area(QPoint(0, 0), printer->pageRect(QPrinter::DevicePixel).size().toSize());
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        // Rendered at the size it is printed, one image pixel per printer dot: nothing is scaled,
        // so small text and thin grid lines print as sharply as the printer can print them.
        const printed_page::Placement placement =
            printed_page::place(document->pagePointSize(page), area, printer->resolution());
        if (placement.render_size.isEmpty())
            continue;
        const QImage image = document->render(page, placement.render_size);
        if (image.isNull())
            continue;
        painter.drawImage(placement.target, image);
        if (page + 1 < pages)
            printer->newPage();
    }
    painter.end();
}
