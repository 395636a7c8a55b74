#include "database/connection.h"

#include "database/backup.h"
#include "database/database_error.h"
#include "database/schema_upgrade.h"
#include "program/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>

#include <sqlite3.h>

#include <QSet>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace connection {

namespace {

const qint64 kBusyTimeoutMs = 10000;

// SQLite makes the -wal and -shm files with the database file's permissions. Left behind by a
// connection to a read-only database, they would keep it read-only after its permissions are
// restored: give them the database's permissions again.
void align_side_file_permissions(const QString& database)
{
    const QFileInfo file(database);
    if (!file.isWritable())
        return;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo side(database + suffix);
        if (side.exists() && !side.isWritable())
            QFile::setPermissions(side.filePath(), file.permissions());
    }
}

// The files whose first connection of this run found them whole.
std::mutex g_checked_mutex;
QSet<QString> g_checked;

bool checked_whole(const QString& database)
{
    const std::lock_guard<std::mutex> lock(g_checked_mutex);
    return g_checked.contains(database);
}

void mark_checked_whole(const QString& database)
{
    const std::lock_guard<std::mutex> lock(g_checked_mutex);
    g_checked.insert(database);
}

}  // namespace

QString database_path()
{
    return program_folder::database_path();
}

QString template_path()
{
    return program_folder::template_path();
}

void prepare_database()
{
    const QString database = database_path();
    const QFileInfo file(database);
    if (file.exists() && (!file.isFile() || file.size() > 0))
        return;
    if (!program_folder::is_packaged())
        return;
    if (!QFileInfo(program_folder::resource_folder()).isDir())
        throw DatabaseError(QStringLiteral("پوشه منابع برنامه پیدا نشد: %1")
                                .arg(program_folder::resource_folder()));
    const QString source = template_path();
    if (!QFileInfo(source).isFile())
        throw DatabaseError(QStringLiteral("پایگاه داده الگو پیدا نشد: %1").arg(source));
    try {
        program_folder::make_data_folder();
        program_folder::install_copy(source, database);
    } catch (const program_folder::FolderError& error) {
        throw DatabaseError(error.text());
    }
}

Connection get_connection()
{
    return Connection();
}

namespace {

std::atomic<int> g_open_connections{0};

// The first connection opened in the background (open_first_in_background): whether it is
// still at work, its handle while open (for stop_background_opening to interrupt), and whether
// it has been asked to stop.
std::mutex g_background_mutex;
std::condition_variable g_background_ended;
bool g_background_running = false;
bool g_background_stopping = false;
sqlite3* g_background_handle = nullptr;
thread_local bool t_in_background = false;

// Any other connection waits until the background's first connection has closed: the first
// connection's work is done once, and never beside a connection of the same program.
void wait_for_background_opening()
{
    if (t_in_background)
        return;
    std::unique_lock<std::mutex> lock(g_background_mutex);
    g_background_ended.wait(lock, [] { return !g_background_running; });
}

// The background's connection offers its handle for an interrupt from the moment it is open.
void offer_background_handle(sqlite3* handle)
{
    if (!t_in_background)
        return;
    const std::lock_guard<std::mutex> lock(g_background_mutex);
    g_background_handle = handle;
    if (handle && g_background_stopping)
        sqlite3_interrupt(handle);
}

}  // namespace

int open_connection_count()
{
    return g_open_connections;
}

void open_first_in_background()
{
    // Only a database that is there already: a start in a new folder writes nothing until the
    // first store call puts the template in place, which takes no time worth moving.
    const QFileInfo database(database_path());
    if (!database.isFile() || database.size() == 0)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_background_mutex);
        if (g_background_running)
            return;
        g_background_running = true;
        g_background_stopping = false;
    }
    // The global pool: QCoreApplication waits for its work before it ends.
    QThreadPool::globalInstance()->start([] {
        t_in_background = true;
        try {
            Connection first;
        } catch (...) {
            // Met again, and reported, by the next connection.
        }
        t_in_background = false;
        {
            const std::lock_guard<std::mutex> lock(g_background_mutex);
            g_background_running = false;
        }
        g_background_ended.notify_all();
    });
}

void stop_background_opening()
{
    std::unique_lock<std::mutex> lock(g_background_mutex);
    g_background_stopping = true;
    // A statement interrupted fails: the check is not counted as made.
    if (g_background_handle)
        sqlite3_interrupt(g_background_handle);
    g_background_ended.wait(lock, [] { return !g_background_running; });
}

// One prepared statement of a connection, reset or finalized on every path.
//
// A text that holds one statement is prepared once per connection and kept: a writer that
// runs the same few statements for hundreds of records (a day's sheet, its history) then pays
// for parsing them once. A kept statement is reset and its values cleared after every use; a
// text of several statements, and one whose kept statement is still running, is prepared
// for that use alone.
class Connection::Statement
{
public:
    Statement(Connection& connection, const char*& sql, const char* end) : connection_(connection)
    {
        const QByteArray key = QByteArray::fromRawData(sql, int(end - sql));
        if (sqlite3_stmt* kept = connection.statements_.value(key);
            kept && !sqlite3_stmt_busy(kept)) {
            statement_ = kept;
            kept_ = true;
            sql = end;
            return;
        }
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(connection.db_, sql, int(end - sql), &statement_, &tail) !=
            SQLITE_OK)
            connection.fail();
        const bool whole = statement_ && only_space(tail, end);
        if (whole && !connection.statements_.contains(key)) {
            connection.statements_.insert(QByteArray(sql, int(end - sql)), statement_);
            kept_ = true;
        }
        sql = tail;
    }
    ~Statement()
    {
        if (kept_) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        } else {
            sqlite3_finalize(statement_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Empty when the text held only white space or comments.
    bool empty() const { return statement_ == nullptr; }
    sqlite3_stmt* get() const { return statement_; }

    // Binds the next values of the list, as many as this statement has placeholders.
    void bind(const QVariantList& values, int& next)
    {
        const int count = sqlite3_bind_parameter_count(statement_);
        for (int index = 1; index <= count; ++index) {
            if (next >= values.size())
                throw DatabaseError(QStringLiteral("مقدار یکی از پارامترهای دستور داده نشده است."));
            bind_one(index, values[next++]);
        }
    }

    // One step: true for a row, false when done; failures are thrown.
    bool step()
    {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW)
            return true;
        if (result == SQLITE_DONE)
            return false;
        connection_.fail();
    }

private:
    static bool only_space(const char* from, const char* end)
    {
        for (; from && from < end; ++from)
            if (!std::isspace(static_cast<unsigned char>(*from)))
                return false;
        return true;
    }

    void bind_one(int index, const QVariant& value)
    {
        int result = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            result = sqlite3_bind_null(statement_, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
            result = sqlite3_bind_int64(statement_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            result = sqlite3_bind_double(statement_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob64(statement_, index, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Texts, and anything else in its text form; a null QString is empty text.
            const QByteArray text = value.toString().toUtf8();
            result =
                sqlite3_bind_text64(statement_, index, text.constData(),
                                    sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (result != SQLITE_OK)
            connection_.fail();
    }

    const Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
    bool kept_ = false;  // owned by the connection's kept statements
};

// Reads the rows of a statement into one shared block.
class ResultBuilder
{
public:
    explicit ResultBuilder(sqlite3_stmt* statement) : statement_(statement)
    {
        auto result = std::make_shared<Row::Result>();
        columns_ = sqlite3_column_count(statement);
        for (int i = 0; i < columns_; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            result->names.append(QString::fromUtf8(name));
            result->utf8_names.emplace_back(name);
        }
        result_ = std::move(result);
    }

    // Takes the values of the statement's current row.
    void add_row()
    {
        for (int i = 0; i < columns_; ++i) {
            Row::Cell cell;
            switch (sqlite3_column_type(statement_, i)) {
            case SQLITE_INTEGER:
                cell.type = Row::Cell::Integer;
                cell.integer = sqlite3_column_int64(statement_, i);
                break;
            case SQLITE_FLOAT:
                cell.type = Row::Cell::Real;
                cell.real = sqlite3_column_double(statement_, i);
                break;
            case SQLITE_TEXT:
                cell.type = Row::Cell::Text;
                keep_bytes(cell, sqlite3_column_text(statement_, i),
                           sqlite3_column_bytes(statement_, i));
                break;
            case SQLITE_BLOB:
                cell.type = Row::Cell::Blob;
                keep_bytes(cell, sqlite3_column_blob(statement_, i),
                           sqlite3_column_bytes(statement_, i));
                break;
            default:
                cell.type = Row::Cell::Null;
                break;
            }
            result_->cells.append(cell);
        }
        ++rows_;
    }

    Rows rows() const
    {
        Rows rows;
        rows.reserve(rows_);
        for (int i = 0; i < rows_; ++i)
            rows.append(row(i));
        return rows;
    }

    Row row(int index) const
    {
        Row row;
        row.result_ = result_;
        row.row_ = index;
        return row;
    }

private:
    void keep_bytes(Row::Cell& cell, const void* data, int length)
    {
        cell.bytes.offset = int(result_->bytes.size());
        cell.bytes.length = length;
        if (length > 0)
            result_->bytes.append(static_cast<const char*>(data), length);
    }

    sqlite3_stmt* statement_;
    int columns_ = 0;
    int rows_ = 0;
    std::shared_ptr<Row::Result> result_;
};

Connection::Connection()
{
    wait_for_background_opening();
    prepare_database();
    const QString database = database_path();
    align_side_file_permissions(database);
    const QByteArray path = QFile::encodeName(database);
    const int opened = sqlite3_open_v2(path.constData(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    ++g_open_connections;
    offer_background_handle(db_);
    try {
        if (opened != SQLITE_OK)
            fail();
        sqlite3_busy_handler(db_, &Connection::wait_while_busy, this);
        // Before anything could write: a damaged file, and a file newer than the program, are
        // refused untouched.
        check_whole(database);
        schema_upgrade::check(*this, database);
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // Room for a day's sheet in one transaction: saving 900 rows touches a leaf of the
        // (person, date) index for each person, over a thousand pages, and with SQLite's 2 MB a
        // transaction wrote its pages out early and again at the commit (a month's import
        // wrote 40 % more). The memory is taken only as pages are read or changed.
        exec(QStringLiteral("PRAGMA cache_size=-16384"));
        backup::run_daily_backup_if_due(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Connection::check_whole(const QString& database)
{
    if (checked_whole(database))
        return;
    QString text;
    try {
        const OptionalRow verdict = select_one(QStringLiteral("PRAGMA quick_check"));
        text = verdict ? verdict->value(0).toString() : QString();
    } catch (const DatabaseError& error) {
        text = error.text();  // a file damaged badly enough that the check itself fails
    }
    if (text != QStringLiteral("ok")) {
        QString refusal =
            QStringLiteral("پایگاه داده آسیب دیده است و برای جلوگیری از آسیب بیشتر چیزی در آن "
                           "نوشته نمی‌شود. "
                           "از منوی «پروژه» گزینه «بازیابی از پشتیبان» را به کار ببرید.");
        const QString newest = backup::newest_backup();
        if (!newest.isEmpty())
            refusal += QStringLiteral("\nتازه‌ترین نسخه پشتیبان: ") +
                       QDir::toNativeSeparators(newest);
        throw DatabaseError(refusal + QStringLiteral("\n\n") + text);
    }
    mark_checked_whole(database);
}

void Connection::finalize_statements() noexcept
{
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    statements_.clear();
}

void Connection::close() noexcept
{
    offer_background_handle(nullptr);
    finalize_statements();
    sqlite3_close(db_);
    --g_open_connections;
}

Connection::~Connection()
{
    close();
}

// SQLite's own busy timeout backs off to 100 ms between tries; against another program that
// writes back to back it can miss every short gap between two transactions for ten seconds.
// Trying again every millisecond takes the first gap.
int Connection::wait_while_busy(void* connection, int attempts)
{
    auto* self = static_cast<Connection*>(connection);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (attempts == 0)
        self->busy_since_ms_ = now;
    if (now - self->busy_since_ms_ >= kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

void Connection::fail() const
{
    // Without a handle (no memory to open one) SQLite still gives its text for that.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
}

int Connection::exec(const QString& sql, const QVariantList& values)
{
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    const char* const end = next + text.size();
    int value = 0;
    while (next < end) {
        Statement statement(*this, next, end);
        if (statement.empty())
            continue;
        statement.bind(values, value);
        while (statement.step()) {
        }
    }
    if (value != values.size())
        throw DatabaseError(QStringLiteral(
            "مقدارهای داده‌شده از پارامترهای دستور "
            "بیشترند."));
    return sqlite3_changes(db_);
}

Rows Connection::select_all(const QString& sql, const QVariantList& values)
{
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    Statement statement(*this, next, next + text.size());
    if (statement.empty())
        return {};
    int value = 0;
    statement.bind(values, value);
    ResultBuilder result(statement.get());
    while (statement.step())
        result.add_row();
    return result.rows();
}

OptionalRow Connection::select_one(const QString& sql, const QVariantList& values)
{
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    Statement statement(*this, next, next + text.size());
    if (statement.empty())
        return std::nullopt;
    int value = 0;
    statement.bind(values, value);
    if (!statement.step())
        return std::nullopt;
    ResultBuilder result(statement.get());
    result.add_row();
    return result.row(0);
}

qint64 Connection::insert(const QString& sql, const QVariantList& values)
{
    exec(sql, values);
    return sqlite3_last_insert_rowid(db_);
}

void Connection::begin()
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::begin_read()
{
    exec(QStringLiteral("BEGIN"));
}

void Connection::commit()
{
    exec(QStringLiteral("COMMIT"));
}

namespace {

// The busy wait of a raw handle used for copying: every millisecond, up to the busy timeout.
int wait_while_copying(void* since, int attempts)
{
    auto* started = static_cast<qint64*>(since);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (attempts == 0)
        *started = now;
    if (now - *started >= kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// The first result of a one-value statement on a raw handle, or the handle's failure text
// (which then starts with "!").
QString single_value(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        value = text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
    } else {
        value = u'!' + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return value;
}

QString copy_failed(const QString& target, const QString& reason)
{
    return QStringLiteral("نسخه پشتیبان نوشته نشد: %1: %2")
        .arg(QDir::toNativeSeparators(target), reason);
}

// Copies every page of the database at from into the database at into, in one transaction
// of the destination, waiting for another program's write like any writer. Returns the
// failure's reason, or an empty text.
QString copy_pages(const QString& from, const QString& into, int open_into_flags)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    qint64 source_wait = 0;
    qint64 target_wait = 0;
    const QByteArray from_path = QFile::encodeName(from);
    const QByteArray into_path = QFile::encodeName(into);
    const auto copy = [&]() -> QString {
        if (sqlite3_open_v2(from_path.constData(), &source,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_busy_handler(source, &wait_while_copying, &source_wait);
        if (sqlite3_open_v2(into_path.constData(), &target, open_into_flags | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_busy_handler(target, &wait_while_copying, &target_wait);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup)
            return QString::fromUtf8(sqlite3_errmsg(target));
        // All pages in one step: the copy is of one state of the database.
        const int stepped = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        return stepped == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errstr(stepped));
    };
    const QString failure = copy();
    sqlite3_close(target);
    sqlite3_close(source);
    return failure;
}

// Sets the journal mode of a database file and checks it whole; the failure's reason, or an
// empty text.
QString settle_copy(const QString& path, const char* journal_mode)
{
    sqlite3* db = nullptr;
    QString failure;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(db));
    } else if (const QString mode = single_value(db, journal_mode); mode.startsWith(u'!')) {
        failure = mode.mid(1);
    } else {
        // A copy is only as good as its check: a damaged page is found now, not on the day
        // the copy is needed.
        const QString verdict = single_value(db, "PRAGMA integrity_check");
        if (verdict.startsWith(u'!'))
            failure = verdict.mid(1);
        else if (verdict != QStringLiteral("ok"))
            failure = QStringLiteral("بررسی نسخه پشتیبان: ") + verdict;
    }
    sqlite3_close(db);
    return failure;
}

}  // namespace

void copy_database(const QString& from, const QString& path)
{
    const QFileInfo target(path);
    QTemporaryFile partial(target.dir().filePath(QStringLiteral(".workforce-backup-XXXXXX.db")));
    if (!partial.open())
        throw DatabaseError(copy_failed(path, partial.errorString()));
    partial.close();

    // A copy is one self-contained file, without a write-ahead log beside it to lose.
    QString failure = copy_pages(from, partial.fileName(), SQLITE_OPEN_READWRITE);
    if (failure.isEmpty())
        failure = settle_copy(partial.fileName(), "PRAGMA journal_mode=DELETE");
    if (failure.isEmpty()) {
        QFile::remove(path);
        if (!QFile::rename(partial.fileName(), path))
            failure = QStringLiteral("تغییر نام فایل انجام نشد");
    }
    if (!failure.isEmpty()) {
        QFile::remove(partial.fileName());
        throw DatabaseError(copy_failed(path, failure));
    }
}

void restore_database(const QString& from)
{
    const QString database = database_path();
    const bool exists = QFileInfo(database).size() > 0;
    // Into the live file: SQLite writes the pages in one transaction of the database, so a
    // program killed half way leaves the old database whole.
    const QString failure =
        copy_pages(from, database, SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE));
    if (!failure.isEmpty())
        throw DatabaseError(QStringLiteral("بازیابی انجام نشد: ") + failure);
    recheck_at_next_connection();
}

void recheck_at_next_connection()
{
    const std::lock_guard<std::mutex> lock(g_checked_mutex);
    g_checked.clear();
}

void check_backup_source(const QString& source)
{
    const QFileInfo file(source);
    if (!file.isFile() || file.size() == 0)
        throw DatabaseError(QStringLiteral(
            "فایل انتخاب‌شده خالی است یا وجود ندارد."));
    sqlite3* db = nullptr;
    QString refusal;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        single_value(db, "SELECT count(*) FROM sqlite_master").startsWith(u'!')) {
        refusal = QStringLiteral("فایل انتخاب‌شده پایگاه داده نیست.");
    } else if (single_value(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                " AND name IN ('personnel', 'attendance', 'work_plans')") !=
               QStringLiteral("3")) {
        refusal = QStringLiteral(
            "فایل انتخاب‌شده پایگاه داده این برنامه نیست.");
    } else if (const QString verdict = single_value(db, "PRAGMA integrity_check");
               verdict != QStringLiteral("ok")) {
        refusal = QStringLiteral("فایل انتخاب‌شده آسیب دیده است: ") +
                  (verdict.startsWith(u'!') ? verdict.mid(1) : verdict);
    } else if (const int version = single_value(db, "PRAGMA user_version").toInt();
               version > schema_upgrade::current_version) {
        refusal = schema_upgrade::newer_text(version);
    }
    sqlite3_close(db);
    if (!refusal.isEmpty())
        throw DatabaseError(refusal);
}

void Connection::backup_to(const QString& path)
{
    copy_database(QFile::decodeName(sqlite3_db_filename(db_, "main")), path);
}

void Connection::rollback() noexcept
{
    // Nothing to undo when the transaction never began or has already ended.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace connection
