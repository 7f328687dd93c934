#pragma once
// A value of the standard method codec: null, bool, integer, double, text, list or map.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Maps keep insertion order; keys may be any value.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;

class EncodableValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, EncodableList, EncodableMap>;

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}
    EncodableValue(bool v) : m_value(v) {}
    EncodableValue(int v) : m_value(int64_t(v)) {}
    EncodableValue(int64_t v) : m_value(v) {}
    EncodableValue(double v) : m_value(v) {}
    EncodableValue(const char* v) : m_value(std::string(v)) {}
    EncodableValue(std::string v) : m_value(std::move(v)) {}
    EncodableValue(EncodableList v) : m_value(std::move(v)) {}
    EncodableValue(EncodableMap v) : m_value(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T& get() const { return std::get<T>(m_value); }
    const Storage& storage() const { return m_value; }

    // The value under a text key of a map; nullptr when this is no map or the key is absent.
    const EncodableValue* find(const std::string& key) const;

    bool operator==(const EncodableValue& other) const;

private:
    Storage m_value;
};

} // namespace engine
