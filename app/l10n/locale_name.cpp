/*
 * Brings locale names to one spelling and finds the variant of a name that a caller knows.
 * resolve() derives its candidates with the other functions and tests them in a fixed order, from
 * the exact name to the twins.
 */
#include "l10n/locale_name.h"

namespace locale_name {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('_');
}

// Index of a separator at position 2 or 3, or -1.
int separatorIndex(const QString& name)
{
    if (name.size() > 2 && isSeparator(name.at(2)))
        return 2;
    if (name.size() > 3 && isSeparator(name.at(3)))
        return 3;
    return -1;
}

} // namespace

QString canonicalized(const QString& name)
{
    if (name == QLatin1String("C"))
        return QStringLiteral("en_ISO");
    // Up to four characters there is no room for a two-letter language, a separator and a
    // two-letter region.
    if (name.size() <= 4)
        return name;
    const int separator = separatorIndex(name);
    if (separator < 0)
        return name;
    QString region = name.mid(separator + 1);
    // Only regions shorter than four characters are upper-cased, so "fil-ph" becomes "fil_PH" and
    // the script in "zh_Hant" keeps its case.
    if (region.size() < 4)
        region = region.toUpper();
    return name.left(separator) + QLatin1Char('_') + region;
}

QString languagePart(const QString& name)
{
    if (name == QLatin1String("invalid"))
        return QStringLiteral("in");
    if (name.size() < 2)
        return name;
    const int separator = separatorIndex(name);
    if (separator >= 0)
        return name.left(separator).toLower();
    return name.size() <= 3 ? name.toLower() : name;
}

// The whole name is compared, so "iw_IL" is its own twin; resolve() therefore also asks for the
// twin of the language part.
QString twin(const QString& name)
{
    static const std::pair<const char*, const char*> twins[] = {
        {"iw", "he"}, {"in", "id"}, {"no", "nb"}, {"tl", "fil"}};
    for (const auto& [older, newer] : twins) {
        if (name == QLatin1String(older))
            return QString::fromLatin1(newer);
        if (name == QLatin1String(newer))
            return QString::fromLatin1(older);
    }
    return name;
}

std::optional<QString> resolve(const QString& name, const std::function<bool(const QString&)>& known)
{
    const QString canonical = canonicalized(name);
    const QString language = languagePart(name);
    // For "he_IL" the distinct candidates are "he_IL", "he" and "iw", in that order. Repeats are
    // not filtered out, so `known` may be asked twice about one name.
    for (const QString& candidate : {name, canonical, language, twin(name), twin(language), twin(canonical)}) {
        if (known(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace locale_name
