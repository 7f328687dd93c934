#pragma once
// The keys of a JSON object, for tests of writers that keep their keys in a fixed order.
#include <QString>

#include <string>
#include <vector>

// The keys of the object `jsonText` holds, in the order they stand.
std::vector<std::string> keysOf(const QString& jsonText);
