/*
 * Lists a JSON object's keys through ordered_json, because nlohmann's plain json would return them
 * sorted by name.
 */
#include "support/json_keys.h"

#include <nlohmann/json.hpp>

std::vector<std::string> keysOf(const QString& jsonText)
{
    std::vector<std::string> keys;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(jsonText.toStdString());
    for (const auto& item : json.items())
        keys.push_back(item.key());
    return keys;
}
