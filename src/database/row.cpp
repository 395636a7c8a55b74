#include "database/row.h"

#include <QStringDecoder>

#include <cstring>

namespace {

// A stored text keeps every character. QString::fromUtf8 skips a leading byte-order mark, and
// so would a decoder by default; this one keeps a leading U+FEFF as the character it is.
// Only a text that begins with the mark needs the decoder; every other text takes
// QString::fromUtf8, the same conversion without setting a decoder up for each value.
QString text_as_stored(const char* bytes, int length)
{
    const bool begins_with_mark = length >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                                  static_cast<unsigned char>(bytes[1]) == 0xBB &&
                                  static_cast<unsigned char>(bytes[2]) == 0xBF;
    if (!begins_with_mark)
        return QString::fromUtf8(bytes, length);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, length));
}

}  // namespace

int Row::count() const
{
    return result_ ? int(result_->names.size()) : 0;
}

QString Row::field_name(int index) const
{
    return index >= 0 && index < count() ? result_->names[index] : QString();
}

template <typename Name>
int Row::find(const Name& name) const
{
    if (!result_)
        return -1;
    const int exact = int(result_->names.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < count(); ++i)
        if (result_->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A name given by a literal is compared byte by byte with the names as SQLite gave them, and
// first with the column after the one found last: a record reads its columns by name, mostly
// in the order they were selected, so most names are found at the first comparison.
int Row::find(const char* name) const
{
    if (!result_)
        return -1;
    const std::vector<QByteArray>& names = result_->utf8_names;
    const auto matches = [&](std::size_t i) {
        const QByteArray& column = names[i];
        return column.constData()[0] == name[0] && std::strcmp(column.constData(), name) == 0;
    };
    if (next_ < names.size() && matches(next_))
        return int(next_++);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (matches(i)) {
            next_ = i + 1;
            return int(i);
        }
    return find(QLatin1String(name));
}

int Row::index_of(const QString& name) const
{
    return find(name);
}

const Row::Cell* Row::cell(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &result_->cells.at(qsizetype(row_) * count() + index);
}

QVariant Row::value(int index) const
{
    const Cell* c = cell(index);
    if (!c)
        return {};
    switch (c->type) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        return QVariant(qlonglong(c->integer));
    case Cell::Real:
        return QVariant(c->real);
    case Cell::Text:
        // An empty text stays an empty (not a null) QString.
        return c->bytes.length == 0
                   ? QVariant(QStringLiteral(""))
                   : QVariant(text_as_stored(result_->bytes.constData() + c->bytes.offset,
                                             c->bytes.length));
    case Cell::Blob:
        return QVariant(QByteArray(result_->bytes.constData() + c->bytes.offset, c->bytes.length));
    }
    return {};
}

QVariant Row::value(const QString& name) const
{
    return value(find(name));
}

// Found by find(const char*): naming a column by a literal costs no allocation.
QVariant Row::value(const char* name) const
{
    return value(find(name));
}

bool Row::is_null(int index) const
{
    const Cell* c = cell(index);
    return !c || c->type == Cell::Null;
}

bool Row::is_null(const QString& name) const
{
    return is_null(find(name));
}

bool Row::is_null(const char* name) const
{
    return is_null(find(name));
}

QString Row::text_of(int index) const
{
    const Cell* c = cell(index);
    if (!c || c->type == Cell::Null)
        return QString();
    if (c->type != Cell::Text)
        return value(index).toString();
    return c->bytes.length == 0
               ? QStringLiteral("")
               : text_as_stored(result_->bytes.constData() + c->bytes.offset, c->bytes.length);
}

QString Row::text(const char* name) const
{
    return text_of(find(name));
}

qint64 Row::integer(const char* name) const
{
    const int index = find(name);
    const Cell* c = cell(index);
    if (!c || c->type == Cell::Null)
        return 0;
    if (c->type == Cell::Integer)
        return c->integer;
    return value(index).toLongLong();
}

std::optional<QString> Row::optional_text(const char* name) const
{
    const int index = find(name);
    if (is_null(index))
        return std::nullopt;
    return text_of(index);
}

std::optional<int> Row::optional_int(const char* name) const
{
    const int index = find(name);
    const Cell* c = cell(index);
    if (!c || c->type == Cell::Null)
        return std::nullopt;
    if (c->type == Cell::Integer)
        return int(c->integer);  // as QVariant::toInt converts a stored integer
    return value(index).toInt();
}
