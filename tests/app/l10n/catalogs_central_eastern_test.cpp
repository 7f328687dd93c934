// The catalogs of Czech, Greek, Hungarian, Polish, Russian, Slovak and Slovenian: loaded by
// their locale names, held to the key list, with their fixed format pieces and their texts
// checked against each language's alphabet and the English text of the same key.
#include "generated/intl/catalog_source.h"
#include "l10n/lang_type.h"
#include "l10n/localize.h"
#include "l10n/message_catalog.h"
#include "l10n/message_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

// One test parameter per row. The locale name finds the catalog and the enum value checks the
// second way to load it; the script picks the alphabet rule. The pieces carry the spaces that
// touch a value, so piece, value and piece joined must give the exact message. An empty
// versionBefore means that the message starts with the new version.
struct Language {
    const char* locale;
    LangType type;
    QChar::Script script;      // the script of the language's own letters
    // Read only for rows with the Latin script. Greek and Russian leave it empty, since their
    // letters are recognised by the Unicode script of the character.
    const char* extraLetters;  // letters beyond A-Z for Latin-script languages
    const char* printed;       // "Printed" before its value
    const char* limitBefore;   // "addTemplateLimit" around its value
    const char* limitAfter;
    const char* versionBefore;  // "versionDeffrence": before the new version,
    const char* versionMiddle;  // between the two versions,
    const char* versionAfter;   // and after the current one
};

// A row added here runs through each parameterized test below. Its locale name also becomes the
// test name's suffix, so it must be unique and hold only letters, digits or underscores, as
// GoogleTest requires.
const Language kLanguages[] = {
    {"cs", LangType::cs, QChar::Script_Latin, "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "Tištěno: ",
     "Můžete přidat maximálně ", " šablon", "", " je nyní k dispozici, aktuální verze je ", ". Chcete nyní stáhnout?"},
    {"el", LangType::el, QChar::Script_Greek, "", "Εκτυπώθηκε: ", "Μπορείτε να προσθέσετε μόνο ", " πρότυπα το πολύ",
     "Το ", " είναι πλέον διαθέσιμο, η τρέχουσα έκδοση είναι ", ". Θέλετε να κάνετε λήψη τώρα;"},
    {"hu", LangType::hu, QChar::Script_Latin, "áéíóöőúüűÁÉÍÓÖŐÚÜŰ", "Nyomtatva: ", "Legfeljebb ", " sablon adható hozzá",
     "A ", " most elérhető, a jelenlegi verzió ", ". Szeretné most letölteni?"},
    {"pl", LangType::pl, QChar::Script_Latin, "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "Wydrukowano: ", "Możesz dodać maksymalnie ",
     " szablonów", "", " jest już dostępny, bieżąca wersja to ", ". Czy chcesz pobrać teraz?"},
    {"ru", LangType::ru, QChar::Script_Cyrillic, "", "Напечатано: ", "Вы можете добавить не более ", " шаблонов", "",
     " теперь доступна, текущая версия — ", ". Хотите скачать сейчас?"},
    {"sk", LangType::sk, QChar::Script_Latin, "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ", "Vytlačené: ",
     "Môžete pridať maximálne ", " šablón", "", " je teraz k dispozícii, aktuálna verzia je ", ". Chcete stiahnuť teraz?"},
    {"sl", LangType::sl, QChar::Script_Latin, "čšžČŠŽ", "Natisnjeno: ", "Dodate lahko največ ", " predlog", "",
     " je zdaj na voljo, trenutna različica je ", ". Ali želite prenesti zdaj?"},

};

// The only simple texts that stay as in English, in every language.
const QSet<QString> kSameAsEnglish{"appName", "eidtor_ribbonExcel", "saveAsPDF"};
// The refresh texts came after these catalogs were written; they show the English text.
const QSet<QString> kAbsent{"refreshComplete", "refreshing"};
// Names, units and key names that Greek and Russian texts keep in Latin letters.
const QSet<QString> kLatinNames{"Excel", "PDF", "Generator", "QR", "Ctrl", "Delete", "JPG", "jpg", "PNG",
                                "png", "xls", "xlsx", "csv", "KB", "M", "mm", "ID", "A", "C", "P", "V",
                                "Codabar", "Code", "Data", "Matrix", "ITF", "Latin"};

// GoogleTest finds this by argument-dependent lookup and prints the locale for a parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const Language& language, std::ostream* os) { *os << language.locale; }

QString u(const char* text) { return QString::fromUtf8(text); }

// Returns the first word of each line that is neither blank nor a # comment, in file order. The
// order matters because the result is compared with the catalog's keys as a list.
QStringList keyList()
{
    QFile file(QStringLiteral(QV_CATALOG_KEYS_FILE));
    // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value. If the
    // file does not open, the list stays empty and the caller's size check stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList keys;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also drops a carriage return and lets an indented # count as a comment. A line
        // such as "Printed 1" yields "Printed".
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            keys.append(line.section(QLatin1Char(' '), 0, 0));
    }
    return keys;
}

// Exact, case-sensitive search by locale name; the first match wins and an unknown name gives
// null, which callers must rule out before dereferencing.
const intl::CatalogSource* findSource(const QString& localeName)
{
    for (const intl::CatalogSource* source : intl::allCatalogSources()) {
        if (QStringView(source->localeName) == localeName)
            return source;
    }
    return nullptr;
}

const MessageCatalog& english()
{
    // Built on the first call and then shared by the tests as the reference for comparisons. It
    // needs a source named "en", since the result of the search is dereferenced directly.
    static const MessageCatalog catalog(*findSource("en"));
    return catalog;
}

// A key that the catalog lacks gives an empty string instead of a crash, so a comparison simply
// fails. A missing message and an empty one look the same here; code that must tell them apart has
// to call find itself.
QString text(const MessageCatalog& catalog, const QString& key, const QVariantList& values = {})
{
    const Message* message = catalog.find(key);
    return message ? message->apply(values) : QString();
}

// Sorting makes the comparison ignore word order but keep repeats: "5 of 10" and "10, 5" both give
// {"10", "5"}, while a number dropped or doubled in translation still shows.
QStringList sortedMatches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

// GoogleTest makes a new fixture for each test and parameter, so each one builds its own catalog.
class CentralEasternCatalogTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        // The ASSERT is fatal in SetUp, so the test body is skipped when no source is found. That
        // is what lets catalog() dereference the optional without a check.
        const intl::CatalogSource* source = findSource(u(GetParam().locale));
        ASSERT_NE(source, nullptr) << "no catalog for " << GetParam().locale;
        m_catalog.emplace(*source);
    }
    const MessageCatalog& catalog() const { return *m_catalog; }
    // The texts of the simple messages, by key.
    QList<std::pair<QString, QString>> simpleTexts() const
    {
        // Format messages are left out because their text is only complete with values; the
        // fixed-piece test covers a few of them.
        QList<std::pair<QString, QString>> texts;
        for (const QString& key : catalog().keys()) {
            if (!catalog().find(key)->isFormat())
                texts.append({key, text(catalog(), key)});
        }
        return texts;
    }

private:
    std::optional<MessageCatalog> m_catalog;
};

TEST_P(CentralEasternCatalogTest, LoadsUnderItsLocaleNameAndItsLanguageChoice)
{
    const Language& language = GetParam();
    const QString locale = u(language.locale);
    // Taken straight from the fixture's catalog before anything is loaded, so that the lookups
    // through the registry are compared with an independent result.
    const QString ok = text(catalog(), "button_ok");
    // A plain locale name and the language choice must both lead to the same registered catalog,
    // hence the same expectations for either id.
    for (const LocaleId& id : {LocaleId(locale), langLocale(language.type)}) {
        SCOPED_TRACE(id.toString().toStdString());
        Localize::load(id);
        EXPECT_EQ(messageRegistry().currentLocale(), locale);
        // Fatal, because the next line dereferences the registered catalog.
        ASSERT_NE(messageRegistry().registered(locale), nullptr);
        EXPECT_EQ(messageRegistry().registered(locale)->localeName(), locale);
        EXPECT_EQ(keyLookup("button_ok"), ok);
        EXPECT_EQ(Localize::current()->button_ok(), ok);
        EXPECT_EQ(Localize::current()->printHistoryPage(1, 10, 37), "1 - 10(37)");
        // Lacking keys fall back: the English text through an accessor, the key through a lookup.
        EXPECT_EQ(Localize::current()->refreshing(), text(english(), "refreshing"));
        EXPECT_EQ(keyLookup("refreshComplete"), "refreshComplete");
        // Keys are case-sensitive: the wrong capital makes this an unknown key, which comes back
        // unchanged.
        EXPECT_EQ(keyLookup("Button_ok"), "Button_ok");
    }
    // The loaded locale is shared by the whole process, so English is restored for the tests that
    // run afterwards.
    Localize::load(LocaleId("en"));
}

TEST_P(CentralEasternCatalogTest, HoldsTheKeyListInOrder)
{
    QStringList expected = keyList();
    // The key list still names the refresh texts, so they must go before the comparison. The 538
    // counts what remains; a key added to the list changes this number and needs an entry in each
    // catalog.
    expected.removeIf([](const QString& key) { return kAbsent.contains(key); });
    ASSERT_EQ(expected.size(), 538);
    EXPECT_EQ(catalog().keys(), expected);
    EXPECT_EQ(catalog().localeName(), u(GetParam().locale));
    // Collected in catalog order and compared as a list, so a new format message has to be entered
    // at its place in that order. A message that loses or gains its values by mistake shows up
    // here too.
    QStringList formats;
    for (const QString& key : catalog().keys()) {
        if (catalog().find(key)->isFormat())
            formats.append(key);
    }
    EXPECT_EQ(formats, (QStringList{"Printed", "addTemplateLimit", "bindingsLostColumn", "codeWhyBoxEmpty", "codeWhyBoxTooLarge", "codeWhyCannotEncode",
                                    "codeWhyGenerator", "codeWhyPdf417Rows", "codeWhyPictureEmpty", "codeWhyPictureTooLarge",
                                    "codeWhyTooSmall", "damagedRecordsKept", "dataCodeMismatchRow", "dataFolderInUse", "dataFolderReadOnly", "editor_elementsNotShown", "fileNotRead", "fileNotWritten", "folderMissing", "folderNotCreated", "folderNotRead", "maxColumnsCut", "printCopiesNotPrinted",
                                    "printHistoryPage", "printLabelsNotPrinted", "printLabelsQueued", "recoveredLabelFolders", "storageFileTooLarge", "storageUnusable",
                                    "tips_labelElementTooLarge", "tips_labelTooLarge", "tips_labelUnreadable", "versionDeffrence"}));
}

TEST_P(CentralEasternCatalogTest, FormatMessagesPutTheirValuesBetweenTheFixedPieces)
{
    const Language& l = GetParam();
    // The limits 1, 21 and 1000 share the same pieces: the noun does not change with the number
    // and no digits are grouped. The two version cases swap their values to show that they are
    // placed by position, not by which version is newer. An empty value leaves just the joined
    // pieces, so "Printed" then ends in its space.
    const struct {
        const char* key;
        QVariantList values;
        QString expected;
    } cases[] = {
        {"Printed", {7}, u(l.printed) + "7"},
        {"Printed", {""}, u(l.printed)},
        {"addTemplateLimit", {1}, u(l.limitBefore) + "1" + u(l.limitAfter)},
        {"addTemplateLimit", {21}, u(l.limitBefore) + "21" + u(l.limitAfter)},
        {"addTemplateLimit", {1000}, u(l.limitBefore) + "1000" + u(l.limitAfter)},
        {"addTemplateLimit", {""}, u(l.limitBefore) + u(l.limitAfter)},
        {"versionDeffrence", {"2.1.0+5", "1.9.3"},
         u(l.versionBefore) + "2.1.0+5" + u(l.versionMiddle) + "1.9.3" + u(l.versionAfter)},
        {"versionDeffrence", {"1.9.3", "2.1.0+5"},
         u(l.versionBefore) + "1.9.3" + u(l.versionMiddle) + "2.1.0+5" + u(l.versionAfter)},
        {"versionDeffrence", {"", ""}, u(l.versionBefore) + u(l.versionMiddle) + u(l.versionAfter)},
        {"printHistoryPage", {1, 10, 15}, "1 - 10(15)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " -> " + c.expected.toStdString());
        EXPECT_EQ(text(catalog(), c.key, c.values), c.expected);
    }
    // The empty value leaves the spaces of both pieces side by side.
    EXPECT_TRUE(text(catalog(), "addTemplateLimit", {""}).contains("  "));
    // The limit of five reads like the catalog's own five-template message.
    EXPECT_EQ(text(catalog(), "addTemplateLimit", {5}), text(catalog(), "maxOpen5Template"));
}

TEST_P(CentralEasternCatalogTest, OnlyTheNamesStayAsInEnglish)
{
    // Checked both ways: a listed name must equal the English text, and any other simple text must
    // differ from it, so an entry left untranslated fails.
    for (const auto& [key, translated] : simpleTexts()) {
        SCOPED_TRACE(key.toStdString());
        if (kSameAsEnglish.contains(key))
            EXPECT_EQ(translated, text(english(), key));
        else
            EXPECT_NE(translated, text(english(), key));
    }
    // Literal values, because the loop would still pass if a name changed in English and here
    // alike.
    EXPECT_EQ(text(catalog(), "appName"), "quorventa");
    EXPECT_EQ(text(catalog(), "eidtor_ribbonExcel"), "Excel");
    EXPECT_EQ(text(catalog(), "saveAsPDF"), "PDF");
}

TEST_P(CentralEasternCatalogTest, TextsUseTheLanguagesLettersAndKeepTheirForm)
{
    const Language& l = GetParam();
    const QString extraLetters = u(l.extraLetters);
    // Decides per character, in this order: printable ASCII, then the listed letters for Latin
    // scripts, then letters of the language's own script. "ř" therefore passes for Czech but fails
    // for Polish, whose list lacks it.
    const auto allowed = [&](QChar c) {
        // The range ends at 0x7e, so line breaks, tabs and other control characters are refused
        // along with DEL.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            return !(l.script == QChar::Script_Greek && c == QLatin1Char('?'));  // Greek asks with ';'
        if (l.script == QChar::Script_Latin)
            return extraLetters.contains(c);
        // Both conditions are needed: a mark or symbol of the script is no letter, and a letter of
        // another script may merely look alike.
        if (c.isLetter() && c.script() == l.script)
            return true;
        return l.script == QChar::Script_Cyrillic && c == QChar(0x2014);  // the em dash
    };
    // Each run of digits is one match, so numbers must be written without grouping here: "2 000"
    // would give {"000", "2"} where the English "2000" gives {"2000"}.
    const QRegularExpression digits("\\d+");
    // Matches include the brackets and are compared as they stand, so key names in brackets may
    // move within the sentence but not be translated.
    const QRegularExpression keyNames("\\[[^\\]]*\\]");
    // The word boundary keeps a longer extension from matching by its beginning: ".xlsm" gives no
    // match, although it starts with ".xls".
    const QRegularExpression extensions("\\.(xlsx|xls|csv|jpg|png)\\b");
    // Finds runs of ASCII letters only, which is why names of two words stand word by word in
    // kLatinNames, and "jpg" next to "JPG".
    const QRegularExpression latinWord("[A-Za-z]+");
    for (const auto& [key, translated] : simpleTexts()) {
        SCOPED_TRACE((key + ": " + translated).toStdString());
        const QString original = text(english(), key);
        EXPECT_FALSE(translated.isEmpty());
        EXPECT_EQ(translated, translated.trimmed());
        EXPECT_FALSE(translated.contains("  "));
        EXPECT_FALSE(translated.contains('{') || translated.contains('}'));
        EXPECT_TRUE(std::all_of(translated.begin(), translated.end(), allowed));
        EXPECT_EQ(sortedMatches(translated, digits), sortedMatches(original, digits));
        EXPECT_EQ(sortedMatches(translated, keyNames), sortedMatches(original, keyNames));
        EXPECT_EQ(sortedMatches(translated, extensions), sortedMatches(original, extensions));
        EXPECT_EQ(translated.endsWith(':'), original.endsWith(':'));
        // The names that stay as in English are exempt, since "quorventa" is not among the Latin
        // names.
        if (l.script != QChar::Script_Latin && !kSameAsEnglish.contains(key)) {
            for (const QString& word : sortedMatches(translated, latinWord))
                EXPECT_TRUE(kLatinNames.contains(word)) << word.toStdString();
        }
    }
    // Named outright because the comparison above only demands that both languages agree, and
    // would pass if the colon were missing in both.
    for (const char* label : {"barcodeTips", "editor_position", "editor_templateSize"})
        EXPECT_TRUE(text(catalog(), label).endsWith(':')) << label;
}

// The generator turns the locale into the suffix, giving names that end in "/cs" instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Catalogs, CentralEasternCatalogTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(CentralEasternCatalogsTest, FiveTemplateLimitAsQuoted)
{
    // Whole sentences written out apart from kLanguages, so a mistake made alike in a table piece
    // and in the catalog is still caught. The built message and the fixed five-template message
    // must both give the same sentence.
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"hu", "Legfeljebb 5 sablon adható hozzá"},
        {"sk", "Môžete pridať maximálne 5 šablón"},
        {"sl", "Dodate lahko največ 5 predlog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const intl::CatalogSource* source = findSource(c.locale);
        ASSERT_NE(source, nullptr);
        const MessageCatalog catalog(*source);
        EXPECT_EQ(text(catalog, "addTemplateLimit", {5}), u(c.text));
        EXPECT_EQ(text(catalog, "maxOpen5Template"), u(c.text));
    }
}

} // namespace
