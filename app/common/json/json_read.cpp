#include "common/json/json_read.h"

#include <cmath>
#include <limits>

namespace json_read {
namespace {

[[noreturn]] void fail(const char* key, const char* expected)
{
    throw FormatError(std::string("key \"") + key + "\": expected " + expected);
}

// Null means missing or JSON null; a parent that is not an object throws instead. The pointer
// points into `object` and is valid as long as that value stays unchanged.
const Json* present(const Json& object, const char* key)
{
    if (!object.is_object())
        throw FormatError(std::string("expected an object holding \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& required(const Json& object, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        fail(key, "a value");
    return *value;
}

const Json& emptyList()
{
    // One static list, so that list() can return a reference when the key is absent.
    static const Json value = Json::array();
    return value;
}

} // namespace

Json parse(const QString& text)
{
    // The bytes are held in a variable because the parser reads them through plain pointers.
    const QByteArray bytes = text.toUtf8();
    try {
        return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::exception& error) {
        // The library's exception is turned into a FormatError, so callers have one type to catch
        // for bad text.
        throw FormatError(std::string("not JSON: ") + error.what());
    }
}

Json parseObject(const QString& text)
{
    Json value = parse(text);
    if (!value.is_object())
        throw FormatError("expected a JSON object");
    return value;
}

QString str(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string toStd(const QString& text)
{
    return text.toStdString();
}

QString dump(const Json& value)
{
    // Invalid UTF-8 in a string is written as the replacement character; the library's default
    // would throw.
    return str(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

qint64 toInt(const Json& value, const char* key)
{
    if (value.is_number_integer()) {
        // The library keeps non-negative parsed integers as unsigned, so a value above the signed
        // maximum has to be refused before the conversion would wrap it to a negative one.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            fail(key, "an integer in range");
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        // Fractions are cut towards zero: 2.7 gives 2 and -2.7 gives -2.
        const double number = std::trunc(value.get<double>());
        // The bound of 9.2e18 lies a little below 2^63, about 9.223e18, so the cast below stays
        // within range; infinity and NaN are refused as well.
        if (!std::isfinite(number) || number < -9.2e18 || number > 9.2e18)
            fail(key, "an integer in range");
        return qint64(number);
    }
    fail(key, "a number");
}

double toDouble(const Json& value, const char* key)
{
    // Integers are accepted too; beyond 2^53 they may lose their last digits.
    if (!value.is_number())
        fail(key, "a number");
    return value.get<double>();
}

qint64 requireInt(const Json& object, const char* key)
{
    return toInt(required(object, key), key);
}

qint64 optInt(const Json& object, const char* key, qint64 fallback)
{
    const Json* value = present(object, key);
    return value ? toInt(*value, key) : fallback;
}

double requireDouble(const Json& object, const char* key)
{
    return toDouble(required(object, key), key);
}

double optDouble(const Json& object, const char* key, double fallback)
{
    const Json* value = present(object, key);
    return value ? toDouble(*value, key) : fallback;
}

QString requireString(const Json& object, const char* key)
{
    const Json& value = required(object, key);
    if (!value.is_string())
        fail(key, "a text");
    return str(value.get<std::string>());
}

QString optString(const Json& object, const char* key, const QString& fallback)
{
    // An empty text that is present is returned as it is, not replaced by the fallback.
    const std::optional<QString> value = nullableString(object, key);
    return value ? *value : fallback;
}

std::optional<QString> nullableString(const Json& object, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "a text");
    return str(value->get<std::string>());
}

bool requireBool(const Json& object, const char* key)
{
    const Json& value = required(object, key);
    if (!value.is_boolean())
        fail(key, "a flag");
    return value.get<bool>();
}

bool optBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = present(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, "a flag");
    return value->get<bool>();
}

// The returned reference points into `object`, or to the shared empty list when an optional key is
// missing or null. Only the list itself is checked, not the types of its elements.
const Json& list(const Json& object, const char* key, bool isRequired)
{
    const Json* value = present(object, key);
    if (!value) {
        if (isRequired)
            fail(key, "a list");
        return emptyList();
    }
    if (!value->is_array())
        fail(key, "a list");
    return *value;
}

// The reference points into `parent`, so the parent must outlive its use; a temporary must not be
// passed.
const Json& object(const Json& parent, const char* key)
{
    const Json& value = required(parent, key);
    if (!value.is_object())
        fail(key, "an object");
    return value;
}

} // namespace json_read
