/*
 * Finds map entries by text key and compares values by type and content.
 */
#include "engine/encodable_value.h"

namespace engine {

const EncodableValue* EncodableValue::find(const std::string& key) const
{
    if (!is<EncodableMap>())
        return nullptr;
    // A linear scan: of duplicate keys the first wins, and keys that are not text are passed over.
    for (const auto& [k, v] : get<EncodableMap>()) {
        if (k.is<std::string>() && k.get<std::string>() == key)
            return &v;
    }
    return nullptr;
}

bool EncodableValue::operator==(const EncodableValue& other) const
{
    return m_value == other.m_value;
}

} // namespace engine
