/*
 * Turns JSON text into a Json value, and single members of a JSON object into checked Qt and
 * number types. Text passes a size limit and a nesting scan, then the quick parser, and reaches
 * nlohmann's parser when the quick one declines. Field readers look the key up through find() or
 * require(), convert with one of the to... helpers and end in fail() on a mismatch. Errors travel
 * as ModelReadError until JsonText::catching turns them into a result.
 */
#include "pages/edit/models/base/json_reader.h"

#include "pages/edit/models/base/json_fast_parse.h"

#include <cmath>
#include <limits>

namespace {

QString describe(const char* record, const char* key, const char* problem)
{
    return QStringLiteral("%1: \"%2\" %3").arg(QLatin1String(record), QLatin1String(key), QLatin1String(problem));
}

// The parser itself is iterative, but copying and printing a value recurse: refuse deep nesting
// before parsing.
bool nestingWithin(const char* data, size_t size, int maxDepth)
{
    // Counts open brackets outside strings: with maxDepth 2, "[[1]]" passes and "[[[" fails at its
    // third bracket. Text with unmatched brackets may pass here; the parser refuses it later.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Doubles that convert to a 64-bit integer without undefined behaviour: [-2^63, 2^63).
constexpr double kIntegerLimit = 9223372036854775808.0;

} // namespace

// m_what is built from m_error, not from the moved-from parameter; this relies on m_error being
// declared first in the class.
ModelReadError::ModelReadError(ModelError error)
    : m_error(std::move(error)), m_what(m_error.message.toUtf8())
{
}

// Keeps a reference to the value and the bare name pointer, so both must outlive the reader.
JsonReader::JsonReader(const Json& value, const char* recordName)
    : m_object(value), m_recordName(recordName)
{
    if (!value.is_object())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("%1: not a JSON object").arg(QLatin1String(recordName))});
}

void JsonReader::fail(const char* key, const char* problem) const
{
    throw ModelReadError({ModelError::Kind::type, describe(m_recordName, key, problem)});
}

const Json* JsonReader::find(const char* key) const
{
    const auto it = m_object.find(key);
    // An explicit null counts as missing. The returned pointer leads into the object being read
    // and is valid only as long as that object is unchanged.
    if (it == m_object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& JsonReader::require(const char* key) const
{
    const Json* value = find(key);
    if (!value)
        fail(key, "is required");
    return *value;
}

const Json& JsonReader::requireArray(const Json& value, const char* key) const
{
    if (!value.is_array())
        fail(key, "must be an array");
    return value;
}

double JsonReader::toReal(const Json& value, const char* key) const
{
    // Integers are accepted too, so a width written as 50 reads as 50.0.
    if (!value.is_number())
        fail(key, "must be a number");
    const double d = value.get<double>();
    if (!std::isfinite(d))
        fail(key, "must be a finite number");
    return d;
}

qint64 JsonReader::toInteger(const Json& value, const char* key) const
{
    // nlohmann calls unsigned numbers integers as well, hence the second test: only signed ones
    // can be returned without a range check.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const quint64 u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            fail(key, "is beyond the integer range");
        return qint64(u);
    }
    if (!value.is_number_float())
        fail(key, "must be a number");
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double d = std::trunc(value.get<double>());
    if (!std::isfinite(d))
        fail(key, "must be a finite number");
    // The upper bound is exclusive because 2^63 is exact as a double but one above the largest
    // qint64; -2^63 itself still fits.
    if (d < -kIntegerLimit || d >= kIntegerLimit)
        fail(key, "is beyond the integer range");
    return qint64(d);
}

int JsonReader::toInt32(const Json& value, const char* key) const
{
    const qint64 v = toInteger(value, key);
    // Checked after truncation, so 2147483647.5 is accepted as 2147483647 while 2147483648 raises
    // an error.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(key, "is beyond the integer range");
    return int(v);
}

QString JsonReader::toText(const Json& value, const char* key) const
{
    if (!value.is_string())
        fail(key, "must be a string");
    return JsonText::qText(value.get_ref<const std::string&>());
}

double JsonReader::real(const char* key, double fallback) const
{
    const Json* v = find(key);
    return v ? toReal(*v, key) : fallback;
}

double JsonReader::requiredReal(const char* key) const
{
    return toReal(require(key), key);
}

qint64 JsonReader::integer(const char* key, qint64 fallback) const
{
    const Json* v = find(key);
    return v ? toInteger(*v, key) : fallback;
}

qint64 JsonReader::requiredInteger(const char* key) const
{
    return toInteger(require(key), key);
}

int JsonReader::int32(const char* key, int fallback) const
{
    const Json* v = find(key);
    return v ? toInt32(*v, key) : fallback;
}

int JsonReader::requiredInt32(const char* key) const
{
    return toInt32(require(key), key);
}

bool JsonReader::boolean(const char* key, bool fallback) const
{
    const Json* v = find(key);
    if (!v)
        return fallback;
    // Numbers are not taken for truth values: 0 and 1 raise an error.
    if (!v->is_boolean())
        fail(key, "must be true or false");
    return v->get<bool>();
}

QString JsonReader::text(const char* key, const QString& fallback) const
{
    const Json* v = find(key);
    return v ? toText(*v, key) : fallback;
}

QString JsonReader::requiredText(const char* key) const
{
    return toText(require(key), key);
}

std::optional<QString> JsonReader::optionalText(const char* key) const
{
    // Keeps a missing or null key (nullopt) apart from a stored empty string, which text() with
    // its default fallback cannot.
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    return toText(*v, key);
}

std::optional<qint64> JsonReader::optionalInteger(const char* key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    return toInteger(*v, key);
}

QList<QString> JsonReader::textList(const char* key) const
{
    QList<QString> list;
    // Items go straight to toText(), not through find(), so a null inside the array is an error,
    // as in ["a", null]. The message names the list's key, not the item's position. The integer
    // lists below behave alike.
    if (const Json* v = find(key)) {
        requireArray(*v, key);
        list.reserve(qsizetype(v->size()));
        for (const Json& item : *v)
            list.append(toText(item, key));
    }
    return list;
}

QList<qint64> JsonReader::integerList(const char* key) const
{
    QList<qint64> list;
    if (const Json* v = find(key)) {
        requireArray(*v, key);
        list.reserve(qsizetype(v->size()));
        for (const Json& item : *v)
            list.append(toInteger(item, key));
    }
    return list;
}

QList<int> JsonReader::int32List(const char* key) const
{
    QList<int> list;
    if (const Json* v = find(key)) {
        requireArray(*v, key);
        list.reserve(qsizetype(v->size()));
        for (const Json& item : *v)
            list.append(toInt32(item, key));
    }
    return list;
}

QList<QList<int>> JsonReader::int32Pairs(const char* key) const
{
    QList<QList<int>> list;
    if (const Json* v = find(key)) {
        requireArray(*v, key);
        list.reserve(qsizetype(v->size()));
        // Inner arrays may have any length: [[1, 2], [3]] gives one list of two numbers and one of
        // a single number. An inner null is an error.
        for (const Json& entry : *v) {
            requireArray(entry, key);
            QList<int> numbers;
            numbers.reserve(qsizetype(entry.size()));
            for (const Json& n : entry)
                numbers.append(toInt32(n, key));
            list.append(numbers);
        }
    }
    return list;
}

namespace JsonText {

Json parseUtf8(const QByteArray& utf8, const char* what, const Json::parser_callback_t& callback)
{
    const auto formatError = [what](const char* problem) {
        return ModelReadError({ModelError::Kind::format, QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(problem))});
    };
    // Both limits are checked before any parsing, since copying the quick parser's tree recurses
    // once for each level.
    if (utf8.size() > kMaxBytes)
        throw formatError("text is too long");
    if (!nestingWithin(utf8.constData(), size_t(utf8.size()), kMaxDepth))
        throw formatError("nesting is too deep");
    // The quick parser reports no events, so a caller with a callback must go to nlohmann. An
    // empty result here is not yet an error: it also means too long for the quick path, or a value
    // only nlohmann reproduces.
    if (!callback) {
        if (auto value = JsonFastParse::parse(std::string_view(utf8.constData(), size_t(utf8.size()))))
            return std::move(*value);
    }
    // Without exceptions a syntax error comes back as a discarded value, which becomes a format
    // error below.
    Json value = Json::parse(utf8.cbegin(), utf8.cend(), callback, /*allow_exceptions=*/false);
    if (value.is_discarded())
        throw formatError("not valid JSON");
    return value;
}

Json parse(const QString& text, const char* what)
{
    // The length limit therefore counts UTF-8 bytes, not QString characters.
    return parseUtf8(text.toUtf8(), what);
}

Json parseObject(const QString& text, const char* what)
{
    Json value = parse(text, what);
    // Valid JSON of another kind, such as [], is a type error; broken text has already raised a
    // format error in parse().
    if (!value.is_object())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("%1: not a JSON object").arg(QLatin1String(what))});
    return value;
}

QString qText(const std::string& text)
{
    // QString::fromUtf8 drops one leading byte-order mark; put it back.
    QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        decoded.prepend(QChar(0xFEFF));
    return decoded;
}

std::string encodeUtf8(const Json& value)
{
    // Invalid UTF-8 inside a string is written as the replacement character; the default handler
    // would throw instead.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString encode(const Json& value)
{
    return qText(encodeUtf8(value));
}

} // namespace JsonText
