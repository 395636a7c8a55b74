#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace connection {
class ResultBuilder;
}

// One result row of a store query: values by the select list's column names (aliases
// included) and by position from 0, exactly as SQLite stored them: integer (qlonglong),
// real (double), text (QString), blob (QByteArray) or null (an invalid QVariant).
//
// The rows of one query share one block that holds their values as SQLite gave them (texts in
// UTF-8); a value becomes a QVariant only when it is read. Reading a whole table thus costs
// two growing blocks instead of several allocations per value, while each value reads the same.
class Row
{
public:
    Row() = default;

    int count() const;
    bool is_empty() const { return count() == 0; }
    QString field_name(int index) const;
    // The position of a column; an exact name first, then one that differs only in case.
    // -1 when there is no such column.
    int index_of(const QString& name) const;

    // The value at a position, or an invalid QVariant past the last column.
    QVariant value(int index) const;
    // The value of a column, or an invalid QVariant when there is no such column. Column
    // names are plain ASCII, so code may name them by a literal: row.value("first_name").
    QVariant value(const QString& name) const;
    QVariant value(const char* name) const;
    bool is_null(int index) const;
    bool is_null(const QString& name) const;
    bool is_null(const char* name) const;

    // A column read straight into the type a record holds: the same as value(name).toString(),
    // value(name).toLongLong() and "nothing for null, else toString()", without a QVariant
    // made and dropped for every value read.
    QString text(const char* name) const;
    qint64 integer(const char* name) const;
    std::optional<QString> optional_text(const char* name) const;
    // Nothing for null (or no such column), else value(name).toInt().
    std::optional<int> optional_int(const char* name) const;

private:
    friend class connection::ResultBuilder;

    struct Cell
    {
        enum Type : unsigned char { Null, Integer, Real, Text, Blob } type = Null;
        union {
            qint64 integer;
            double real;
            struct
            {
                int offset;
                int length;
            } bytes;
        };
    };
    struct Result
    {
        QStringList names;
        std::vector<QByteArray> utf8_names;  // the same names as SQLite gave them, for find
        // Row after row. A QList of these plain values grows by realloc, which moves a large
        // block by remapping its pages instead of copying them into fresh ones.
        QList<Cell> cells;
        QByteArray bytes;  // the texts and blobs of every row, one after another
    };

    const Cell* cell(int index) const;
    QString text_of(int index) const;
    template <typename Name>
    int find(const Name& name) const;
    int find(const char* name) const;

    std::shared_ptr<const Result> result_;
    int row_ = 0;
    // Where find looks first for a name given by a literal: the column after the one it found
    // last. Only a hint; a Row is read by one thread at a time, like any value.
    mutable std::size_t next_ = 0;
};

using Rows = QList<Row>;
using OptionalRow = std::optional<Row>;
