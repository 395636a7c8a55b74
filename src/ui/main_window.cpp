/*
 * Runs the dashboard: it lays out the quick-access buttons and the menus, and sends both to the
 * same open_ methods. Most of these go through open_reusable, which shows the window a QPointer
 * still holds or has create_window build a new one as a child of the dashboard. Failures while
 * building, backing up or restoring pass through failure::attempt, whose false result ends the
 * action. Being children is what lets restore_backup find and delete the opened windows once the
 * stored data has been replaced. Messages that must not interrupt running work are queued to the
 * event loop.
 */
#include "ui/main_window.h"

#include "calculations/app_clock.h"
#include "calculations/jalali_date.h"
#include "database/backup.h"
#include "program/program_folder.h"
#include "program/program_version.h"
#include "ui/annual_leave_report_form.h"
#include "ui/attendance_form.h"
#include "ui/daily_attendance_report_form.h"
#include "ui/daily_project_report_form.h"
#include "ui/daily_work_report_form.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/job_position_form.h"
#include "ui/month_close_form.h"
#include "ui/monthly_report_form.h"
#include "ui/named.h"
#include "ui/official_holidays_form.h"
#include "ui/personnel_form.h"
#include "ui/punch_import_form.h"
#include "ui/timesheet_form.h"
#include "ui/work_area_form.h"
#include "ui/work_plan_form.h"
#include "ui/work_settings_form.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// The host comes from the build (the cache entry WORKFORCE_WEBSITE_HOST holds its default).
#ifndef WORKFORCE_WEBSITE_HOST
#error "WORKFORCE_WEBSITE_HOST is set by the build"
#endif

namespace {

// Set on the main window, these rules cascade to its descendants, the windows opened from it
// included, because they are created with it as parent. A change to the QPushButton rule therefore
// reaches their buttons too, unless a nearer sheet overrides it.
const char* const kStyleSheet = R"(
QMainWindow { background: #f4f6f8; }
QMenuBar { background: #263238; color: white; padding: 6px; font-size: 10pt; }
QMenuBar::item { background: transparent; padding: 8px 16px; }
QMenuBar::item:selected { background: #455a64; }
QMenu { background: white; color: #263238; border: 1px solid #cfd8dc; padding: 5px; }
QMenu::item { padding: 8px 25px; }
QMenu::item:selected { background: #eceff1; }
QPushButton { background: white; border: 1px solid #cfd8dc; border-radius: 8px; padding: 12px; font-size: 10pt; }
QPushButton:hover { background: #eceff1; }
QPushButton:pressed { background: #cfd8dc; }
)";

// Set on the button itself, so it wins over the window's QPushButton rule: without it the logo
// would get the white background, border and wide padding of the other buttons.
const char* const kLogoStyle = R"(
QPushButton { border: none; background: transparent; padding: 2px; }
QPushButton:hover { background: #eceff1; border-radius: 8px; }
)";

// Where the database and its daily copies are, for the about box and the backup window.
QString data_location_text()
{
    // Both paths go into one arg call, which replaces %1 and %2 in a single pass. With two chained
    // calls, a database path that itself contained %2 would be altered by the second one.
    const QString database = program_folder::database_path();
    return QStringLiteral(
               "پایگاه داده:\n%1\nنسخه‌های پشتیبان خودکار:\n%2")
        .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(backup::backup_folder()));
}

// The label comes back without a parent; the caller's layout gives it one. The style is read as
// Latin-1, so it must hold plain CSS text and no Persian.
QLabel* styled_label(const QString& text, Qt::Alignment alignment, const char* style,
                     const char* name)
{
    auto* label = named(new QLabel(text), name);
    label->setAlignment(alignment);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

}  // namespace

// The default failure_text of create_window and open_reusable, used by the windows that pass no
// message of their own.
const QString MainWindow::load_failed = QStringLiteral("بارگذاری اطلاعات انجام نشد.");

// The window's direction and style sheet are set first, so the widgets built afterwards take them
// on from the start.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setup_window();
    create_central_widget();
    create_menu();
}

QString MainWindow::website_host()
{
    // QStringLiteral needs a string literal at compile time, so the build must define the macro
    // with its quotes; a bare host name would not compile.
    return QStringLiteral(WORKFORCE_WEBSITE_HOST);
}

QString MainWindow::website_address()
{
    // The host is kept apart from the scheme because the logo button shows the bare host as its
    // text and in its tooltip.
    return QStringLiteral("https://") + website_host();
}

void MainWindow::setup_window()
{
    setWindowTitle(QStringLiteral("سیستم حضور و غیاب و گزارش کاری پروژه"));
    resize(1100, 700);
    // Right to left mirrors the layouts below: the first item of a row and column 0 of a grid
    // stand on the right.
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(QString::fromLatin1(kStyleSheet));
}

void MainWindow::create_central_widget()
{
    auto* central = named(new QWidget(this), "central_widget");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(35, 30, 35, 30);
    layout->setSpacing(20);

    // The stretch comes first and so fills the right side, which pushes the logo to the left edge
    // of the mirrored row.
    auto* header = new QHBoxLayout();
    header->addStretch();
    logo_button = named(new QPushButton(website_host()), "logo_button");
    // A file that is absent or unreadable gives a null pixmap. The icon is then left out and the
    // button still works, showing the host as text.
    const QPixmap logo(get_logo_path());
    if (!logo.isNull())
        logo_button->setIcon(QIcon(logo));
    logo_button->setIconSize(QSize(80, 80));
    logo_button->setCursor(Qt::PointingHandCursor);
    logo_button->setToolTip(QStringLiteral("ورود به سایت ") + website_host());
    logo_button->setStyleSheet(QString::fromLatin1(kLogoStyle));
    connect(logo_button, &QPushButton::clicked, this, &MainWindow::open_website);
    header->addWidget(logo_button);
    layout->addLayout(header);

    title_label = styled_label(QStringLiteral("سیستم حضور و غیاب و گزارش کاری  پروژه"),
                               Qt::AlignCenter, "color: #263238; padding: 10px;", "title_label");
    // The size is set through the font because this label's style names no font-size. A font-size
    // added to that style would take precedence over the 24 points set here.
    QFont title_font = title_label->font();
    title_font.setPointSize(24);
    title_font.setBold(true);
    title_label->setFont(title_font);
    layout->addWidget(title_label);

    subtitle_label = styled_label(
        QStringLiteral("مدیریت پرسنل، حضور و غیاب، پلن کاری و گزارشهای پروژه"), Qt::AlignCenter,
        "color: #607d8b; font-size: 11pt; padding-bottom: 10px;", "subtitle_label");
    layout->addWidget(subtitle_label);

    // Absolute: in the right-to-left window a plain AlignRight would be mirrored to the left.
    section_label = styled_label(
        QStringLiteral("دسترسی سریع"), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
        "color: #37474f; font-size: 13pt; font-weight: bold; padding: 5px;", "section_label");
    layout->addWidget(section_label);
    // The label takes the height its text needs in the font its style gives it (glyphs of a
    // fallback font can reach beyond what the label's own font reports), so that a window
    // short of height never squeezes the heading.
    section_label->ensurePolished();
    // These metrics are taken after ensurePolished, since before it the label may still report its
    // default font and not the 13pt bold of its style.
    const QFontMetrics metrics(section_label->font());
    const QMargins padding = section_label->contentsMargins();
    // The larger of the two heights counts. For example, a font height of 20, text bounds of 24
    // and margins of 5 above and below give a minimum of 24 + 5 + 5 = 34.
    section_label->setMinimumHeight(
        std::max(metrics.height(), metrics.boundingRect(section_label->text()).height()) +
        padding.top() + padding.bottom());

    auto* grid = new QGridLayout();
    grid->setSpacing(15);
    // Each button is kept in a member and also given an object name by which it can be looked up.
    // create_button sets only the text and the minimum size; the click is connected below.
    attendance_button =
        named(create_button(QStringLiteral("ثبت حضور و غیاب روزانه")), "attendance_button");
    work_plan_button =
        named(create_button(QStringLiteral("مدیریت پلن کاری روزانه")), "work_plan_button");
    daily_report_button =
        named(create_button(QStringLiteral("گزارش روزانه حضور و غیاب")), "daily_report_button");
    monthly_report_button =
        named(create_button(QStringLiteral("گزارش ماهانه حضور و غیاب")), "monthly_report_button");
    daily_project_report_button = named(create_button(QStringLiteral("گزارش چیدمان روزانه پروژه")),
                                        "daily_project_report_button");
    personnel_button = named(create_button(QStringLiteral("مدیریت پرسنل")), "personnel_button");
    // The buttons use the same slots as the matching menu actions, so a button and its menu entry
    // reach the same reusable window and not two copies.
    connect(personnel_button, &QPushButton::clicked, this, &MainWindow::open_personnel_form);
    connect(attendance_button, &QPushButton::clicked, this, &MainWindow::open_attendance_form);
    connect(work_plan_button, &QPushButton::clicked, this, &MainWindow::open_work_plan_form);
    connect(daily_project_report_button, &QPushButton::clicked, this,
            &MainWindow::open_daily_project_report);
    connect(daily_report_button, &QPushButton::clicked, this, &MainWindow::open_daily_report);
    connect(monthly_report_button, &QPushButton::clicked, this, &MainWindow::open_monthly_report);
    // Three rows of two; because of the mirroring, attendance stands at the top right and work
    // plan to its left.
    grid->addWidget(attendance_button, 0, 0);
    grid->addWidget(work_plan_button, 0, 1);
    grid->addWidget(daily_report_button, 1, 0);
    grid->addWidget(monthly_report_button, 1, 1);
    grid->addWidget(daily_project_report_button, 2, 0);
    grid->addWidget(personnel_button, 2, 1);
    // The buttons have no parent while the grid stands alone; adding the grid to the central
    // widget's layout is what gives them one.
    layout->addLayout(grid);

    // Takes up the spare height, so the footer stays at the bottom edge when the window is
    // enlarged.
    layout->addStretch();

    footer_label = styled_label(QStringLiteral("Tolvarin"), Qt::AlignCenter,
                                "color: #90a4ae; font-size: 9pt; padding: 10px;", "footer_label");
    layout->addWidget(footer_label);

    setCentralWidget(central);
}

QPushButton* MainWindow::create_button(const QString& text)
{
    // Created without a parent, so the caller must put it into a layout. The size is a minimum
    // only, and the grid may stretch the button further.
    auto* button = new QPushButton(text);
    button->setMinimumSize(300, 75);
    return button;
}

void MainWindow::create_menu()
{
    // menuBar() creates the bar on its first call and the window owns it. Menus and entries appear
    // in the order they are added, while the order of the connect calls has no effect on what is
    // shown.
    QMenuBar* bar = menuBar();
    auto add_menu = [bar](const QString& title, const char* name) {
        return named(bar->addMenu(title), name);
    };
    // The menu owns the action it creates; the members keep plain pointers to it, which are valid
    // as long as the menu is.
    auto add_action = [](QMenu* menu, const QString& text, const char* name) {
        return named(menu->addAction(text), name);
    };

    project_menu = add_menu(QStringLiteral("پروژه"), "project_menu");
    about_action = add_action(project_menu, QStringLiteral("درباره نرم افزار"), "about_action");
    connect(about_action, &QAction::triggered, this, &MainWindow::open_about);
    project_menu->addSeparator();
    backup_action =
        add_action(project_menu, QStringLiteral("پشتیبان‌گیری"), "backup_action");
    connect(backup_action, &QAction::triggered, this, &MainWindow::make_backup);
    restore_action =
        add_action(project_menu, QStringLiteral("بازیابی از پشتیبان"), "restore_action");
    connect(restore_action, &QAction::triggered, this, &MainWindow::restore_backup);

    personnel_menu = add_menu(QStringLiteral("پرسنل"), "personnel_menu");
    job_positions_action =
        add_action(personnel_menu, QStringLiteral("مدیریت سمتها و تخصصها"), "job_positions_action");
    connect(job_positions_action, &QAction::triggered, this, &MainWindow::open_job_position_form);
    personnel_menu->addSeparator();
    personnel_action =
        add_action(personnel_menu, QStringLiteral("مدیریت پرسنل"), "personnel_action");
    connect(personnel_action, &QAction::triggered, this, &MainWindow::open_personnel_form);

    attendance_menu = add_menu(QStringLiteral("حضور و غیاب"), "attendance_menu");
    attendance_action =
        add_action(attendance_menu, QStringLiteral("ثبت حضور و غیاب روزانه"), "attendance_action");
    connect(attendance_action, &QAction::triggered, this, &MainWindow::open_attendance_form);
    punch_import_action = add_action(
        attendance_menu, QStringLiteral("ورود اطلاعات دستگاه حضور و غیاب"), "punch_import_action");
    connect(punch_import_action, &QAction::triggered, this, &MainWindow::open_punch_import);

    work_plan_menu = add_menu(QStringLiteral("پلن کاری"), "work_plan_menu");
    work_plan_action =
        add_action(work_plan_menu, QStringLiteral("مدیریت پلن کاری روزانه"), "work_plan_action");
    connect(work_plan_action, &QAction::triggered, this, &MainWindow::open_work_plan_form);

    reports_menu = add_menu(QStringLiteral("گزارش ها"), "reports_menu");
    // Both actions are added before either is connected; moving an add_action call would reorder
    // the menu, moving a connect would not.
    daily_report_action =
        add_action(reports_menu, QStringLiteral("گزارش روزانه حضور و غیاب"), "daily_report_action");
    monthly_report_action = add_action(reports_menu, QStringLiteral("گزارش ماهانه حضور و غیاب"),
                                       "monthly_report_action");
    connect(daily_report_action, &QAction::triggered, this, &MainWindow::open_daily_report);
    connect(monthly_report_action, &QAction::triggered, this, &MainWindow::open_monthly_report);
    timesheet_action =
        add_action(reports_menu, QStringLiteral("تایمشیت ماهانه پرسنل"), "timesheet_action");
    daily_project_report_action = add_action(
        reports_menu, QStringLiteral("گزارش چیدمان روزانه پروژه"), "daily_project_report_action");
    connect(daily_project_report_action, &QAction::triggered, this,
            &MainWindow::open_daily_project_report);
    daily_work_report_action = add_action(reports_menu, QStringLiteral("ثبت گزارش کار روزانه"),
                                          "daily_work_report_action");
    connect(timesheet_action, &QAction::triggered, this, &MainWindow::open_timesheet);
    connect(daily_work_report_action, &QAction::triggered, this,
            &MainWindow::open_daily_work_report);
    annual_leave_report_action = add_action(reports_menu, QStringLiteral("گزارش مرخصی سالانه"),
                                            "annual_leave_report_action");
    connect(annual_leave_report_action, &QAction::triggered, this,
            &MainWindow::open_annual_leave_report);

    // The separator below sets month closing apart from the three entries that open settings
    // windows.
    settings_menu = add_menu(QStringLiteral("تنظیمات"), "settings_menu");
    work_settings_action =
        add_action(settings_menu, QStringLiteral("تنظیمات ساعت کاری"), "work_settings_action");
    official_holidays_action =
        add_action(settings_menu, QStringLiteral("تعطیلات رسمی"), "official_holidays_action");
    work_areas_action =
        add_action(settings_menu, QStringLiteral("تنظیمات ناحیه کاری"), "work_areas_action");
    connect(work_settings_action, &QAction::triggered, this, &MainWindow::open_work_settings_form);
    connect(official_holidays_action, &QAction::triggered, this,
            &MainWindow::open_official_holidays_form);
    connect(work_areas_action, &QAction::triggered, this, &MainWindow::open_work_area_form);
    settings_menu->addSeparator();
    month_close_action =
        add_action(settings_menu, QStringLiteral("بستن ماه"), "month_close_action");
    connect(month_close_action, &QAction::triggered, this, &MainWindow::open_month_close_form);
}

QMainWindow* MainWindow::create_window(const std::function<QMainWindow*(QWidget*)>& create,
                                       const QString& failure_text)
{
    // Stays null unless create returns. When a form's constructor throws, the new expression
    // releases the memory, so no half-built window is left behind, and the caller only has to test
    // for nullptr.
    QMainWindow* window = nullptr;
    if (!failure::attempt(this, failure_text, failure::empty_line, [&] { window = create(this); }))
        return nullptr;
    return window;
}

void MainWindow::open_reusable(QPointer<QMainWindow>& reference,
                               const std::function<QMainWindow*(QWidget*)>& create,
                               bool forget_on_close, const QString& failure_text)
{
    // A QPointer becomes null by itself when its window is destroyed, so this one test covers a
    // first request, a window dropped on closing and one deleted by restore_backup.
    if (!reference) {
        QMainWindow* window = create_window(create, failure_text);
        if (!window)
            return;
        // Without this attribute closing only hides the window: the reference stays set and the
        // next request shows the same window with the contents it had.
        if (forget_on_close)
            window->setAttribute(Qt::WA_DeleteOnClose);
        // Assigned only after a successful creation. After a failure the reference stays empty, so
        // the next request tries again.
        reference = window;
    }
    // show() alone does not bring a window forward when it is already open behind others; raise()
    // and activateWindow() do that.
    reference->show();
    reference->raise();
    reference->activateWindow();
}

void MainWindow::open_job_position_form()
{
    open_reusable(
        job_position_window, [](QWidget* parent) { return new JobPositionForm(parent); },
        /*forget_on_close=*/true, QStringLiteral("بارگذاری سمتها و تخصصها انجام نشد."));
}

void MainWindow::open_personnel_form()
{
    open_reusable(
        personnel_window, [](QWidget* parent) { return new PersonnelForm(parent); },
        /*forget_on_close=*/true, QStringLiteral("بارگذاری پرسنل انجام نشد."));
}

void MainWindow::open_attendance_form()
{
    // With the defaults, the window is kept when closed and a failure is introduced by the general
    // load_failed text. The other calls that pass just two arguments behave the same.
    open_reusable(attendance_window, [](QWidget* parent) { return new AttendanceForm(parent); });
}

void MainWindow::open_work_plan_form()
{
    open_reusable(work_plan_window, [](QWidget* parent) { return new WorkPlanForm(parent); });
}

void MainWindow::open_daily_project_report()
{
    open_reusable(daily_project_report_window,
                  [](QWidget* parent) { return new DailyProjectReportForm(parent); });
}

void MainWindow::open_work_settings_form()
{
    // Here false repeats the default; it is written out because the failure text comes after it in
    // the argument list.
    open_reusable(
        work_settings_window, [](QWidget* parent) { return new WorkSettingsForm(parent); },
        /*forget_on_close=*/false, QStringLiteral("بارگذاری تنظیمات ساعت کاری انجام نشد."));
}

void MainWindow::open_official_holidays_form()
{
    open_reusable(
        official_holidays_window, [](QWidget* parent) { return new OfficialHolidaysForm(parent); },
        /*forget_on_close=*/true, QStringLiteral("بارگذاری تعطیلات رسمی انجام نشد."));
}

void MainWindow::open_daily_report()
{
    open_reusable(daily_report_window,
                  [](QWidget* parent) { return new DailyAttendanceReportForm(parent); });
}

void MainWindow::open_monthly_report()
{
    open_reusable(monthly_report_window,
                  [](QWidget* parent) { return new MonthlyReportForm(parent); });
}

void MainWindow::open_timesheet()
{
    open_reusable(timesheet_window, [](QWidget* parent) { return new TimesheetForm(parent); });
}

void MainWindow::open_daily_work_report()
{
    open_reusable(daily_work_report_window,
                  [](QWidget* parent) { return new DailyWorkReportForm(parent); });
}

void MainWindow::open_annual_leave_report()
{
    open_reusable(annual_leave_report_window,
                  [](QWidget* parent) { return new AnnualLeaveReportForm(parent); });
}

void MainWindow::open_punch_import()
{
    // Forgotten when closed: a new import starts from the file dialog, not from the last file.
    open_reusable(
        punch_import_window, [](QWidget* parent) { return new PunchImportForm(parent); },
        /*forget_on_close=*/true);
}

void MainWindow::open_month_close_form()
{
    open_reusable(
        month_close_window, [](QWidget* parent) { return new MonthCloseForm(parent); },
        /*forget_on_close=*/true,
        QStringLiteral("بارگذاری ماه‌های بسته انجام نشد."));
}

void MainWindow::open_work_area_form()
{
    // Goes past open_reusable on purpose of a fresh window each time. Overwriting work_area_form
    // does not delete the earlier window: it remains a child of this one, where restore_backup
    // still finds it.
    QMainWindow* window = create_window([](QWidget* parent) { return new WorkAreaForm(parent); },
                                        QStringLiteral("بارگذاری نواحی فعالیت انجام نشد."));
    if (!window)
        return;
    work_area_form = window;
    work_area_form->show();
}

void MainWindow::open_about()
{
    // A program whose data lives beside it opens the guide at once. One whose data lives in
    // the user's folder, or that leaves a second database unused, first says where the data
    // is and which version this is, and asks.
    const bool data_beside_program = program_folder::data_folder() == program_folder::folder();
    if (!data_beside_program || !program_folder::unused_database().isEmpty()) {
        // arg fills in the version before the locations are appended, so a percent sign in a path
        // is not taken for a placeholder.
        QString text = QStringLiteral("سیستم حضور و غیاب و گزارش کاری پروژه\nنسخهٔ %1\n\n")
                           .arg(program_version::text()) +
                       data_location_text();
        if (!program_folder::unused_database().isEmpty())
            text += QStringLiteral("\n\n") + program_folder::unused_database_text();
        text += QStringLiteral("\n\nراهنمای برنامه باز شود؟");
        // Declining ends here, so the dialog also serves someone who only wants to read the
        // version and the data locations.
        if (!dialogs::ask_yes_no(this, QStringLiteral("درباره نرم افزار"), text))
            return;
    }
    // Checked before opening, so that an absent guide gets a message naming the file and its
    // folder.
    const QString path = program_folder::file_path(QStringLiteral("reports/about.pdf"));
    if (!QFileInfo::exists(path)) {
        dialogs::warning(this, QStringLiteral("راهنمای نرم افزار"),
                         QStringLiteral("فایل about.pdf پیدا نشد.\n\n"
                                        "فایل راهنما را در پوشه reports قرار دهید."));
        return;
    }
    // fromLocalFile turns the path into a proper file URL, including drive letters, spaces and
    // Persian characters.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::report_unused_database()
{
    // The check is made at once, but the text is fetched when the queued call runs. Because this
    // is the context object, the call is dropped if the window is destroyed first.
    if (program_folder::unused_database().isEmpty())
        return;
    // Shown once the window is up, not before it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            dialogs::warning(this, QStringLiteral("دو پایگاه داده"),
                             program_folder::unused_database_text());
        },
        Qt::QueuedConnection);
}

QString MainWindow::get_logo_path() const
{
    const QString beside_program = program_folder::file_path(QStringLiteral("logo.png"));
    // Three cases: an unpackaged run uses the path beside the program even if no file is there; a
    // packaged one prefers a logo.png placed beside it; otherwise the packaged resource is used.
    if (!program_folder::is_packaged() || QFileInfo::exists(beside_program))
        return beside_program;
    return program_folder::resource_path(QStringLiteral("logo.png"));
}

void MainWindow::open_website()
{
    QDesktopServices::openUrl(QUrl(website_address()));
}

void MainWindow::make_backup()
{
    const QString title = QStringLiteral("پشتیبان‌گیری");
    // The date comes from app_clock, the same source the daily copies are given, and is converted
    // to the Jalali calendar for the name.
    const JalaliDate today = JalaliDate::from_gregorian(app_clock::today());
    // Padding with zeros makes names sort by date: year 1403, month 5, day 9 gives
    // workforce-1403-05-09.db.
    const QString name = QStringLiteral("workforce-%1-%2-%3.db")
                             .arg(today.year(), 4, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    // The system may report no documents folder; the home folder then serves as the starting
    // place.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = dialogs::get_save_file_name(this, title, QDir(folder).filePath(name),
                                                     QStringLiteral("پایگاه داده (*.db)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // The success message depends on the result of attempt, so it is not shown when write_backup
    // fails.
    if (failure::attempt(this, QStringLiteral("پشتیبان‌گیری انجام نشد."),
                         failure::empty_line, [&] { backup::write_backup(path); }))
        dialogs::information(this, title,
                             QStringLiteral("نسخه پشتیبان ساخته و بررسی شد:\n%1\n\n")
                                     .arg(QDir::toNativeSeparators(path)) +
                                 data_location_text());
}

void MainWindow::restore_backup()
{
    const QString title = QStringLiteral("بازیابی از پشتیبان");
    // The dialog starts at the newest copy; with none yet, it starts in the documents folder.
    QString suggested = backup::newest_backup();
    if (suggested.isEmpty())
        suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        dialogs::get_open_file_name(this, title, suggested, QStringLiteral("پایگاه داده (*.db)"));
    if (path.isEmpty())
        return;
    // No is the default answer because agreeing replaces all the data: a hasty Enter leaves it as
    // it was.
    if (!dialogs::ask_yes_no(this, title,
                             QStringLiteral("همه اطلاعات برنامه با نسخه پشتیبان «%1» جایگزین "
                                            "می‌شود. پیش از آن، "
                                            "از اطلاعات کنونی یک نسخه پشتیبان در پوشه %2 گرفته "
                                            "می‌شود. "
                                            "ادامه می‌دهید؟")
                                 .arg(QDir::toNativeSeparators(path),
                                      QDir::toNativeSeparators(backup::backup_folder())),
                             dialogs::Default::No))
        return;
    // Receives the path of the copy made of the data being replaced. It is declared outside the
    // lambda because the closing message needs it.
    QString safety;
    // On failure the method returns before any window is deleted, so the open windows stay as they
    // are.
    if (!failure::attempt(this, QStringLiteral("بازیابی از پشتیبان انجام نشد."),
                          failure::empty_line, [&] { safety = backup::restore_backup(path); }))
        return;
    // Windows hold what they read before: closed, they load afresh when opened again.
    // None of them is on the call stack: this runs from the main window's own menu.
    for (QMainWindow* window : findChildren<QMainWindow*>(QString(), Qt::FindDirectChildrenOnly))
        delete window;
    QString text = QStringLiteral("اطلاعات برنامه از نسخه پشتیبان بازیابی شد.");
    // The extra lines appear only when restore_backup returned a path for the earlier data.
    if (!safety.isEmpty())
        text += QStringLiteral("\nاطلاعات پیش از بازیابی در این فایل نگه داشته شد:\n") +
                QDir::toNativeSeparators(safety);
    dialogs::information(this, title, text);
}

void MainWindow::enable_daily_backups()
{
    // The clock is passed as a function, so the date can be asked for again during a long run. The
    // callback keeps a plain pointer to this window, which must therefore outlive the calls that
    // may report a failure.
    backup::enable_daily_backups(&app_clock::today, [this](const QString& text) {
        // Shown once the action that met the failure has ended: the store call goes on.
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                dialogs::warning(this, QStringLiteral("پشتیبان‌گیری خودکار"),
                                 text);
            },
            Qt::QueuedConnection);
    });
}
