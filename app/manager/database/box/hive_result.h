#pragma once
// The outcome of a database operation: its value, or an error with its kind and message.
#include <QString>

#include <utility>
#include <variant>

namespace hive {

struct HiveError {
    enum class Kind {
        Io,         // the operating system refused a file operation
        Locked,     // another process holds the box
        Corrupt,    // a frame with a correct checksum cannot be decoded
        Encode,     // a value cannot be written (no adapter, out of the format's limits)
        InvalidKey, // a key the format cannot hold
        Usage,      // a call the database does not allow (a duplicate adapter, a closed box)
    };
    Kind kind = Kind::Io;
    QString message;
    // When the operating system refused: its error number and its own words for it.
    int osError = 0;
    QString systemReason;
    // A file larger than a box may hold: its size and that bound; 0 otherwise.
    qint64 fileBytes = 0;
    qint64 maxFileBytes = 0;
};

template <typename T>
class Result {
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(HiveError error)
        : m_value(std::move(error))
    {
    }
    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(m_value); }
    T& value() { return std::get<0>(m_value); }
    const HiveError& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, HiveError> m_value;
};

struct Done {
    bool operator==(const Done&) const = default;
};
using Status = Result<Done>;

inline HiveError hiveError(HiveError::Kind kind, QString message)
{
    return HiveError{kind, std::move(message)};
}

} // namespace hive
