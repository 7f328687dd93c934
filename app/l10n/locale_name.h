#pragma once
// Pure tools on locale names ("en", "zh_Hant", "en_US"): the canonical form, the language
// part, the twin of an old and new language code, and resolving a name against a set.
#include <QString>

#include <functional>
#include <optional>

namespace locale_name {

// "en-us" → "en_US", "C" → "en_ISO", "zh_Hant" stays; names of up to 4 characters stay.
QString canonicalized(const QString& name);
// "en_US" → "en", "EN" → "en", "invalid" → "in".
QString languagePart(const QString& name);
// "iw" ↔ "he", "in" ↔ "id", "no" ↔ "nb", "tl" ↔ "fil"; any other name is its own twin.
QString twin(const QString& name);

// The first of: the name, its canonical form, its language part, the twin of the name, of
// its language part and of its canonical form, for which `known` holds.
std::optional<QString> resolve(const QString& name, const std::function<bool(const QString&)>& known);

} // namespace locale_name
