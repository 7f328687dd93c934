#pragma once
// The outcome of reading a record or looking up a stored value: the value, or what was wrong.
#include <QString>

#include <utility>
#include <variant>

struct ModelError {
    enum class Kind {
        type,            // a key missing, null where required, or of the wrong JSON type
        format,          // text that is not JSON
        invalidArgument, // a stored value that no enumeration member carries
    };
    Kind kind = Kind::type;
    QString message;

    bool operator==(const ModelError&) const = default;
};

template <class T>
class ModelResult {
public:
    ModelResult(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    ModelResult(ModelError error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(m_data); }
    T&& value() && { return std::get<0>(std::move(m_data)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const ModelError& error() const { return std::get<1>(m_data); }

private:
    std::variant<T, ModelError> m_data;
};
