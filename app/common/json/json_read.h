#pragma once
// Typed reads of JSON fields for the service's records: required keys, defaults for missing
// or null keys, integers from any JSON number; a wrong type is a FormatError naming the key.
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace json_read {

using Json = nlohmann::ordered_json;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text as a JSON object; anything else is a FormatError.
Json parseObject(const QString& text);
Json parse(const QString& text);

QString str(const std::string& text);
std::string toStd(const QString& text);
// Writes a JSON value as compact text, keeping key order and number forms.
QString dump(const Json& value);

// A number converted to an integer (the fraction dropped).
qint64 toInt(const Json& value, const char* key);
double toDouble(const Json& value, const char* key);

qint64 requireInt(const Json& object, const char* key);
qint64 optInt(const Json& object, const char* key, qint64 fallback = 0);
double requireDouble(const Json& object, const char* key);
double optDouble(const Json& object, const char* key, double fallback = 0);
QString requireString(const Json& object, const char* key);
QString optString(const Json& object, const char* key, const QString& fallback = {});
std::optional<QString> nullableString(const Json& object, const char* key);
bool requireBool(const Json& object, const char* key);
bool optBool(const Json& object, const char* key, bool fallback = false);
// The list under the key; a missing key is an error when `required`, else an empty list.
const Json& list(const Json& object, const char* key, bool required);
const Json& object(const Json& object, const char* key);

} // namespace json_read
