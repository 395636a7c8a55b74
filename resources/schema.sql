-- The template database of the program: copied to the program folder as attendance.db
-- when that file is missing. The program itself creates no table.
--
-- Every key is AUTOINCREMENT so that an id is never handed out twice: replacing a day's
-- plan gives its groups new ids, and end-of-day report rows saved against the old groups
-- must not come to match a new group by a reused id.

CREATE TABLE job_positions (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    position_name TEXT NOT NULL UNIQUE,
    description   TEXT,
    is_active     INTEGER DEFAULT 1
);

CREATE TABLE personnel (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    personnel_code  TEXT NOT NULL UNIQUE,
    first_name      TEXT NOT NULL,
    last_name       TEXT NOT NULL,
    national_code   TEXT,
    job_title       TEXT,
    phone           TEXT,
    start_date      TEXT,
    is_active       INTEGER NOT NULL DEFAULT 1,
    is_supervisor   INTEGER NOT NULL DEFAULT 0,
    job_position_id INTEGER,
    -- The person's number on the time clock, for a device that numbers people its own way;
    -- null when it has none. Two persons never share one (nulls do not collide).
    device_number   TEXT
);
CREATE INDEX idx_personnel_name ON personnel (last_name, first_name);
CREATE UNIQUE INDEX idx_personnel_device_number ON personnel (device_number);

CREATE TABLE work_areas (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    area_name   TEXT NOT NULL,
    description TEXT,
    is_active   INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE work_settings (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    work_start            TEXT,
    work_end              TEXT,
    break_enabled         INTEGER,
    break_start           TEXT,
    break_end             TEXT,
    calculate_delay       INTEGER,
    calculate_early_leave INTEGER,
    -- Paid annual leave: days per Jalali year, and the minutes of one leave day, against
    -- which hourly leave is counted.
    annual_leave_days     INTEGER DEFAULT 26,
    leave_day_minutes     INTEGER DEFAULT 440
);

CREATE TABLE attendance (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    personnel_id        INTEGER NOT NULL,
    attendance_date     TEXT NOT NULL,
    status              TEXT,
    check_in            TEXT,
    check_out           TEXT,
    check_in_method     TEXT,
    check_out_method    TEXT,
    delay_minutes       INTEGER DEFAULT 0,
    early_leave_minutes INTEGER DEFAULT 0,
    work_minutes        INTEGER DEFAULT 0,
    overtime_minutes    INTEGER DEFAULT 0,
    note                TEXT,
    -- Minutes of approved hourly leave on a present day; null when there was none.
    leave_minutes       INTEGER,
    -- The night shift, the minutes worked on a day off and the night minutes, each null when
    -- there are none (as on every record written before they were kept).
    -- 1 when the row is a night shift: a check-out earlier than the check-in is the next
    -- morning's. The record still belongs to the date of its check-in.
    night_shift          INTEGER,
    -- The minutes worked on a weekly rest day or an official holiday (also in work_minutes).
    holiday_work_minutes INTEGER,
    -- The minutes worked between 22:00 and 06:00, less a break that falls in them.
    night_minutes        INTEGER,
    -- Date first: a day's sheet and the day's and month's reports read the rows of one date
    -- (or a range of dates), which this keeps side by side.
    UNIQUE (attendance_date, personnel_id)
);
-- A person's timesheet reads one person's rows over a month.
CREATE INDEX idx_attendance_person ON attendance (personnel_id, attendance_date);

CREATE TABLE work_plans (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    plan_date  TEXT NOT NULL UNIQUE,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP
);

CREATE TABLE work_groups (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    work_plan_id     INTEGER NOT NULL,
    group_number     INTEGER NOT NULL,
    supervisor_id    INTEGER,
    work_description TEXT
);
CREATE INDEX idx_work_groups_plan ON work_groups (work_plan_id, group_number);

CREATE TABLE work_group_members (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    work_group_id INTEGER NOT NULL,
    personnel_id INTEGER NOT NULL
);
CREATE INDEX idx_work_group_members_group ON work_group_members (work_group_id);

CREATE TABLE work_group_areas (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    work_group_id INTEGER NOT NULL,
    work_area_id  INTEGER NOT NULL
);
CREATE INDEX idx_work_group_areas_group ON work_group_areas (work_group_id);

CREATE TABLE daily_work_reports (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    work_plan_id        INTEGER,
    report_date         TEXT NOT NULL UNIQUE,
    general_description TEXT,
    created_at          TEXT DEFAULT CURRENT_TIMESTAMP
);

CREATE TABLE daily_work_report_groups (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    report_id        INTEGER NOT NULL,
    work_group_id    INTEGER,
    supervisor_name  TEXT,
    members          TEXT,
    areas            TEXT,
    work_description TEXT,
    status           TEXT,
    progress_percent INTEGER,
    problems         TEXT,
    description      TEXT
);
CREATE INDEX idx_daily_work_report_groups_report ON daily_work_report_groups (report_id);

-- Each upgrade of a stored file to a later schema version: from and to which version, by
-- which version of the program, when.
CREATE TABLE schema_upgrades (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    from_version    INTEGER NOT NULL,
    to_version      INTEGER NOT NULL,
    program_version TEXT NOT NULL,
    upgraded_at     TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);

-- Every change of an attendance record, written in the transaction of the change: one row per
-- changed column with its value before and after (null before: the record's first save; a first
-- save lists the columns that hold a value). The saves of one record are numbered from 1, so
-- its history reads newest first whatever the clock said.
CREATE TABLE attendance_history (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    attendance_id   INTEGER NOT NULL,
    personnel_id    INTEGER NOT NULL,
    attendance_date TEXT NOT NULL,
    revision        INTEGER NOT NULL,
    changed_at      TEXT NOT NULL,
    field           TEXT NOT NULL,
    old_value       TEXT,
    new_value       TEXT
);
-- A record's history is read by person and date, and a day's save numbers its records' saves
-- from the day's rows: date first, as in attendance.
CREATE INDEX idx_attendance_history_day ON attendance_history (attendance_date, personnel_id, revision);

-- The Jalali months the site office has closed: while a month is here, no writer changes a
-- row dated inside it (first_day to last_day, stored dates). The month's name and year as the
-- refusal names it ("آبان 1405") is kept with it, so the store needs no calendar of its own.
CREATE TABLE month_locks (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    year       INTEGER NOT NULL,
    month      INTEGER NOT NULL,
    title      TEXT NOT NULL,
    first_day  TEXT NOT NULL,
    last_day   TEXT NOT NULL,
    closed_at  TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    UNIQUE (year, month)
);

-- Small choices a window remembers between runs, each under a key of its own.
CREATE TABLE program_settings (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

-- The working hours of each weekday, 0 Saturday to 6 Friday: a working or rest day, its start
-- and end (an end before the start runs into the next morning, which night_shift confirms)
-- and its break. A weekday
-- without a row takes the hours of work_settings, Saturday to Thursday as working days and
-- Friday as the weekly rest day.
CREATE TABLE work_week (
    weekday       INTEGER PRIMARY KEY,
    is_working    INTEGER NOT NULL DEFAULT 1,
    work_start    TEXT,
    work_end      TEXT,
    night_shift   INTEGER NOT NULL DEFAULT 0,
    break_enabled INTEGER NOT NULL DEFAULT 0,
    break_start   TEXT,
    break_end     TEXT
);

-- The official holidays: one row per holiday and date (two holidays may share a date). kind is
-- national, religious or declared; estimated is 1 for a computed lunar date the office has not
-- yet confirmed against the official calendar.
CREATE TABLE official_holidays (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    holiday_date TEXT NOT NULL,
    name         TEXT NOT NULL,
    kind         TEXT NOT NULL,
    estimated    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idx_official_holidays_date ON official_holidays (holiday_date);

-- The schema version of this file; the program upgrades files of earlier versions.
PRAGMA user_version = 7;
