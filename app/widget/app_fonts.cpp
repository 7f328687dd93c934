/*
 * Settles which face a text is really drawn with. At start-up the application's family name is
 * mapped to the installed candidates; later each font that is not of regular weight is tested with
 * one sample letter of the current language's script. The answers are kept in unguarded static
 * variables, so calls must stay on one thread.
 */
#include "widget/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLocale>
#include <QRawFont>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// One letter stands for its whole script, so the test is a spot check and not proof that every
// glyph is there.
struct ScriptSample {
    QFontDatabase::WritingSystem system;
    char32_t sample;
};

// The writing system of the language's script and one of its letters; none for Latin, which
// every face has.
std::optional<ScriptSample> scriptOf(QLocale::Script script)
{
    switch (script) {
    case QLocale::HebrewScript:
        return ScriptSample{QFontDatabase::Hebrew, U'\u05D0'};
    case QLocale::ArabicScript:
        return ScriptSample{QFontDatabase::Arabic, U'\u0627'};
    case QLocale::CyrillicScript:
        return ScriptSample{QFontDatabase::Cyrillic, U'\u0416'};
    case QLocale::GreekScript:
        return ScriptSample{QFontDatabase::Greek, U'\u03A9'};
    case QLocale::ThaiScript:
        return ScriptSample{QFontDatabase::Thai, U'\u0E01'};
    case QLocale::JapaneseScript:
        return ScriptSample{QFontDatabase::Japanese, U'\u3042'};
    case QLocale::KoreanScript:
    case QLocale::HangulScript:
        return ScriptSample{QFontDatabase::Korean, U'\uAC00'};
    case QLocale::SimplifiedHanScript:
        return ScriptSample{QFontDatabase::SimplifiedChinese, U'\u4E2D'};
    case QLocale::TraditionalHanScript:
        return ScriptSample{QFontDatabase::TraditionalChinese, U'\u4E2D'};
    // A script not listed above is treated like Latin: no test is made and the font stays as
    // asked.
    default:
        return std::nullopt;
    }
}

bool covers(const QFont& font, const ScriptSample& script)
{
    // The face the font engine picks for this script, fallback families included.
    const QRawFont raw = QRawFont::fromFont(font, script.system);
    return raw.isValid() && raw.supportsCharacter(uint(script.sample));
}

} // namespace

QFont withScriptCoverage(const QFont& font)
{
    if (font.weight() == QFont::Normal)
        return font;
    // This reads the default locale, so the answer follows the language only if that locale is
    // switched with it.
    const std::optional<ScriptSample> script = scriptOf(QLocale().script());
    if (!script)
        return font;
    using Key = std::pair<QString, int>;
    static QHash<Key, bool> regularNeeded;  // per family and weight, for the script asked last
    static QFontDatabase::WritingSystem cachedFor = QFontDatabase::Any;
    // The key holds no script, so answers for the previous one must go: a "PingFang" 300 entry
    // found under Hebrew says nothing about Thai.
    if (cachedFor != script->system) {
        regularNeeded.clear();
        cachedFor = script->system;
    }
    const Key key{font.family(), int(font.weight())};
    auto found = regularNeeded.find(key);
    if (found == regularNeeded.end()) {
        QFont regular = font;
        regular.setWeight(QFont::Normal);
        // True only when the asked weight lacks the letter and the regular one has it. If both
        // lack it, switching would lose the weight and gain nothing.
        found = regularNeeded.insert(key, !covers(font, *script) && covers(regular, *script));
    }
    if (!*found)
        return font;
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    return regular;
}

// Needs the QGuiApplication to exist, as the font database does.
void registerAppFontSubstitutes()
{
    // The order is the preference: installed families are handed to Qt in this sequence.
    const QStringList candidates = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Noto Sans SC"), QStringLiteral("Droid Sans Fallback")};
    const QStringList installed = QFontDatabase::families();
    QStringList substitutes;
    for (const QString& family : candidates) {
        if (installed.contains(family))
            substitutes << family;
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(QString::fromLatin1(kAppFontFamily), substitutes);
}
