#pragma once
// Typed reading of one JSON object by the rules every record shares: a missing or null key gives
// the field's default, a required key missing or null, or a value of the wrong JSON type, raises
// ModelReadError naming the record and the key; unknown keys are ignored.
#include "pages/edit/models/base/model_result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

using Json = nlohmann::ordered_json;

// Raised inside the readers; the public readers turn it into a ModelResult.
class ModelReadError : public std::exception {
public:
    explicit ModelReadError(ModelError error);
    const ModelError& error() const { return m_error; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    ModelError m_error;
    QByteArray m_what;
};

class JsonReader {
public:
    // Raises a type error when `value` is not an object.
    JsonReader(const Json& value, const char* recordName);

    double real(const char* key, double fallback) const;
    double requiredReal(const char* key) const;
    qint64 integer(const char* key, qint64 fallback) const;
    qint64 requiredInteger(const char* key) const;
    int int32(const char* key, int fallback) const;
    int requiredInt32(const char* key) const;
    bool boolean(const char* key, bool fallback) const;
    QString text(const char* key, const QString& fallback = {}) const;
    QString requiredText(const char* key) const;
    std::optional<QString> optionalText(const char* key) const;
    std::optional<qint64> optionalInteger(const char* key) const;

    // Arrays; missing or null gives an empty list.
    QList<QString> textList(const char* key) const;
    QList<qint64> integerList(const char* key) const;
    QList<int> int32List(const char* key) const;
    // An array of arrays of numbers, each number truncated to an int.
    QList<QList<int>> int32Pairs(const char* key) const;

    // The value under the key, or nullptr when it is missing or null.
    const Json* find(const char* key) const;
    const Json& require(const char* key) const;
    // Raises a type error for the key when `value` is not an array.
    const Json& requireArray(const Json& value, const char* key) const;

    [[noreturn]] void fail(const char* key, const char* problem) const;

private:
    double toReal(const Json& value, const char* key) const;
    qint64 toInteger(const Json& value, const char* key) const;
    int toInt32(const Json& value, const char* key) const;
    QString toText(const Json& value, const char* key) const;

    const Json& m_object;
    const char* m_recordName;
};

namespace JsonText {

// Longest JSON text a reader accepts, and the deepest nesting of arrays and objects.
inline constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;
inline constexpr int kMaxDepth = 256;

// Parses `text`; raises a format error for text that is not JSON (or exceeds the limits).
// `callback`, when given, hears every parser event as nlohmann's parser callbacks do.
Json parse(const QString& text, const char* what);
Json parseUtf8(const QByteArray& utf8, const char* what, const Json::parser_callback_t& callback = nullptr);
// Parses `text` that must hold one JSON object; raises a type error for any other value.
Json parseObject(const QString& text, const char* what);

// Compact text: no blanks between tokens, keys in insertion order, reals with a fraction part.
QString encode(const Json& value);
std::string encodeUtf8(const Json& value);

inline std::string utf8(const QString& text) { return text.toStdString(); }
// Exactly the text stored: a leading byte-order mark is kept like any other character.
QString qText(const std::string& text);

// Runs a throwing reader and turns its error into a result.
template <class F>
auto catching(F&& read) -> ModelResult<decltype(read())>
{
    try {
        return read();
    } catch (const ModelReadError& e) {
        return e.error();
    }
}

// The value of a result, or its error raised again inside an enclosing reader.
template <class T>
T take(ModelResult<T> result)
{
    if (!result.ok())
        throw ModelReadError(result.error());
    return std::move(result).value();
}

} // namespace JsonText
