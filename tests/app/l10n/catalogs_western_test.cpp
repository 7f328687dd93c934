// The German, French, Spanish, Italian, Portuguese, Swedish and Turkish catalogs, checked
// against the English one and against the rules of each language.
#include "catalog_key_list.h"
#include "generated/intl/catalog_source.h"
#include "l10n/localize.h"
#include "l10n/message_catalog.h"
#include "l10n/message_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two fixed parts around a single value. The spaces next to the value belong to them, and an
// empty after means that the value ends the message.
struct Pieces {
    const char* before;
    const char* after;
};

// One row of expectations per language; each test loops over the rows instead of being
// parameterized, with SCOPED_TRACE naming the row in a failure. In all of these languages the
// version message starts with the new version, so it has no piece before it.
struct Language {
    const char* code;
    Pieces printed;           // around the one value
    Pieces templateLimit;     // around the limit
    const char* versionMiddle;  // between the new and the current version
    const char* versionEnd;     // after the current version
    // Must match exactly: the test compares whole sets, so an entry that has since been translated
    // fails just like an unlisted English text.
    QSet<QString> sameAsEnglish;  // besides appName and the page range
    const char* letters;          // allowed besides printable ASCII
    // Characters one entry alone may hold, beyond the letters.
    std::vector<std::pair<const char*, const char*>> extraByKey;
    // An empty list means that nothing is checked for the language.
    QStringList foreignWords;  // whole words (any case) no text of the language may hold
    // Put in place of "Delete" in the English bracketed key names before they are compared; only
    // the Italian row has a different label.
    const char* deleteKeyLabel;  // the Delete key as the language's keyboard shows it
};

const QSet<QString> kAbsent{"refreshComplete", "refreshing"};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. The French letters include the no-break space, which lets it pass the character test
// in any French text; the French spacing test then restricts where it may stand.
const std::vector<Language>& languages()
{
    static const std::vector<Language> table{
        {"de",
         {"Gedruckt: ", ""},
         {"Sie können höchstens ", " Vorlagen hinzufügen"},
         " ist jetzt verfügbar, die aktuelle Version ist ",
         ". Möchten Sie jetzt herunterladen?",
         {"Thai", "button_import", "editor_SerialSuffix", "eidtor_ribbonExcel", "eidtor_ribbonText", "saveAsPDF",
          "user_name", "user_userNickname"},
         "äöüÄÖÜß",
         {{"downLoadInstall", "…"}, {"noticeFontSizeContent", "„“"}, {"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "„“"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         // The formal address only.
         {"du", "dich", "dir", "dein", "deine", "deinen", "deinem", "deiner", "deines", "euch", "euer", "eure"},
         "Delete"},
        {"fr",
         {"Imprimé\u00a0: ", ""},
         {"Vous ne pouvez ajouter que ", " modèles au maximum"},
         " est maintenant disponible, la version actuelle est ",
         ". Voulez-vous télécharger maintenant ?",
         {"eidtor_ribbonExcel", "ribbonMenuRotate", "saveAsPDF", "type"},
         "àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ\u00a0",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "«»"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         {},
         "Delete"},
        {"es",
         {"Impreso: ", ""},
         {"Solo puedes agregar ", " plantillas como máximo"},
         " ya está disponible, la versión actual es ",
         ". ¿Quieres descargarlo ahora?",
         {"eidtor_ribbonExcel", "saveAsPDF"},
         "áéíóúüñÁÉÍÓÚÜÑ¿¡",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "«»"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         {},
         "Delete"},
        {"it",
         {"Stampato: ", ""},
         {"Puoi aggiungere al massimo ", " modelli"},
         " è ora disponibile, la versione corrente è ",
         ". Vuoi scaricarlo ora?",
         {"backup", "editor_textFamily", "eidtor_ribbonExcel", "saveAsPDF", "user_login"},
         // Precomposed accented letters only; punctuation stays ASCII.
         "àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "«»"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         {},
         "Canc"},
        {"pt",
         {"Impresso: ", ""},
         {"Você só pode adicionar ", " modelos no máximo"},
         " já está disponível, a versão atual é ",
         ". Você quer baixar agora?",
         {"backup", "eidtor_ribbonExcel", "saveAsPDF"},
         "áâãàçéêíóôõúüÁÂÃÀÇÉÊÍÓÔÕÚ",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "“”"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         // Brazilian usage, not the European words for the same things.
         {"ficheiro", "ficheiros", "palavra-passe", "utilizador", "utilizadores", "telemóvel", "guardar", "eliminar",
          "partilhar", "partilhado", "partilhados", "transferir", "ecrã"},
         "Delete"},
        {"sv",
         {"Tryckt: ", ""},
         {"Du kan högst lägga till ", " mallar"},
         " är nu tillgänglig, nuvarande version är ",
         ". Vill du ladda ner nu?",
         {"Thai", "editor_SerialPrefix", "editor_textFamily", "eidtor_ribbonExcel", "ribbonMenuRotate", "saveAsPDF"},
         "åäöÅÄÖé",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "”"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         {},
         "Delete"},
        {"tr",
         {"Yazdırıldı: ", ""},
         {"En fazla ", " şablon ekleyebilirsiniz"},
         " artık kullanılabilir, güncel sürüm ",
         ". Şimdi indirmek ister misiniz?",
         {"Slovak", "eidtor_ribbonExcel", "saveAsPDF"},
         "çğıöşüÇĞİÖŞÜ",
         {{"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "“”"},
          {"codeWhyPictureEmpty", "×"}, {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"}},
         // The formal address only.
         {"sen", "seni", "sana", "senin"},
         "Delete"},
    };
    return table;
}

// Exact match on the locale name, null when there is none. Only the key list test checks for null;
// the others dereference the result at once, so each code in the table needs a catalog.
const intl::CatalogSource* findSource(const QString& localeName)
{
    for (const intl::CatalogSource* source : intl::allCatalogSources()) {
        if (QStringView(source->localeName) == localeName)
            return source;
    }
    return nullptr;
}

// The fixed texts of a catalog by key, in catalog order.
std::vector<std::pair<QString, QString>> fixedTexts(const intl::CatalogSource& source)
{
    std::vector<std::pair<QString, QString>> texts;
    // Reads the raw entries instead of going through MessageCatalog. An entry that takes values is
    // skipped, because its text is complete only once they are filled in.
    for (size_t i = 0; i < source.count; ++i) {
        if (source.entries[i].valueCount == 0)
            texts.emplace_back(QString::fromUtf16(source.entries[i].key), QString::fromUtf16(source.entries[i].text));
    }
    return texts;
}

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The English catalog is built once for the suite and shared by its tests. It is const, so no test
// can change what another one compares against.
class WesternCatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { english = new MessageCatalog(*findSource("en")); }
    static void TearDownTestSuite()
    {
        delete english;
        // Cleared so that no dangling pointer remains; a repeated run builds a new catalog in
        // SetUpTestSuite.
        english = nullptr;
    }
    static const MessageCatalog* english;
};

const MessageCatalog* WesternCatalogTest::english = nullptr;

TEST_F(WesternCatalogTest, HoldsTheKeyListInOrderWithoutTheTwoRefreshKeys)
{
    const std::vector<KeyListEntry> keys = readKeyList();
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        const intl::CatalogSource* source = findSource(language.code);
        ASSERT_NE(source, nullptr);
        // The key list without the refresh keys, in its own order, since the entries are compared
        // index by index below.
        std::vector<KeyListEntry> expected;
        for (const KeyListEntry& entry : keys) {
            if (!kAbsent.contains(entry.key))
                expected.push_back(entry);
        }
        // The first check pins the number, the second ties it to the key list. Both are fatal
        // because the loop indexes expected with the source's count and would otherwise read past
        // its end.
        ASSERT_EQ(source->count, 538u);
        ASSERT_EQ(source->count, expected.size());
        for (size_t i = 0; i < source->count; ++i) {
            EXPECT_EQ(QString::fromUtf16(source->entries[i].key), expected[i].key) << i;
            // The number of values must agree too, so a translation that drops or adds a
            // placeholder is found even when its key is right.
            EXPECT_EQ(source->entries[i].valueCount, expected[i].valueCount) << i;
        }
        const MessageCatalog catalog(*source);
        EXPECT_NE(catalog.find("loding"), nullptr);
        EXPECT_EQ(catalog.find("appName")->apply(), "quorventa");
    }
}

TEST_F(WesternCatalogTest, LoadsUnderItsLocaleNameAndFallsBackForTheRefreshKeys)
{
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        // Built directly from the source, as the reference for what the lookups through the loaded
        // locale must return.
        const MessageCatalog catalog(*findSource(language.code));
        Localize::load(LocaleId(QString::fromLatin1(language.code)));
        ASSERT_NE(Localize::current(), nullptr);
        EXPECT_EQ(messageRegistry().currentLocale(), QString::fromLatin1(language.code));
        EXPECT_EQ(keyLookup("button_ok"), catalog.find("button_ok")->apply());
        EXPECT_EQ(Localize::current()->button_cancel(), catalog.find("button_cancel")->apply());
        // A lookup that finds nothing returns the key, so being different from "loding" proves
        // that the entry was found; the next line proves that it is the right text.
        EXPECT_NE(keyLookup("loding"), "loding");
        EXPECT_EQ(keyLookup("loding"), catalog.find("loding")->apply());
        // Absent keys show the English text through an accessor and the key through a key lookup.
        EXPECT_EQ(Localize::current()->refreshing(), "Refreshing...");
        EXPECT_EQ(Localize::current()->refreshComplete(), "Refresh Complete");
        EXPECT_EQ(keyLookup("refreshing"), "refreshing");
        EXPECT_EQ(Localize::current()->printHistoryPage(11, 20, 35), "11 - 20(35)");
    }
    // Loading sets state shared by the whole process; going back to English keeps the last
    // language of the table out of later tests.
    Localize::load(LocaleId("en"));
}

TEST_F(WesternCatalogTest, FormatMessagesPutTheValuesBetweenTheFixedPieces)
{
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        const MessageCatalog catalog(*findSource(language.code));
        const Message* printed = catalog.find("Printed");
        const Message* limit = catalog.find("addTemplateLimit");
        const Message* version = catalog.find("versionDeffrence");
        const Message* page = catalog.find("printHistoryPage");
        // Fatal, since all four messages are dereferenced below.
        ASSERT_TRUE(printed && limit && version && page);
        // The expected texts are put together from these pieces. For Turkish and the value 5, "En
        // fazla " + "5" + " şablon ekleyebilirsiniz" gives "En fazla 5 şablon ekleyebilirsiniz".
        const QString p0 = u8(language.printed.before), p1 = u8(language.printed.after);
        const QString l0 = u8(language.templateLimit.before), l1 = u8(language.templateLimit.after);
        const QString v1 = u8(language.versionMiddle), v2 = u8(language.versionEnd);
        EXPECT_EQ(printed->apply({7}), p0 + "7" + p1);
        EXPECT_EQ(printed->apply({QString()}), p0 + p1);
        EXPECT_EQ(limit->apply({5}), l0 + "5" + l1);
        // Values are inserted as they are: no grouping of digits, an empty value leaves both spaces.
        EXPECT_EQ(limit->apply({1000}), l0 + "1000" + l1);
        EXPECT_EQ(limit->apply({QString()}), l0 + l1);
        // The expected text starts with the value itself. The second case adds a build suffix,
        // "+7", which must come through unchanged.
        EXPECT_EQ(version->apply({"2.0.1", "1.2.0"}), "2.0.1" + v1 + "1.2.0" + v2);
        EXPECT_EQ(version->apply({"1.3.0+7", "1.2.0"}), "1.3.0+7" + v1 + "1.2.0" + v2);
        EXPECT_EQ(page->apply({11, 20, 35}), "11 - 20(35)");
        EXPECT_EQ(page->apply({1, 10, 37}), "1 - 10(37)");
        // One space on each side of the value, from the fixed pieces alone.
        EXPECT_TRUE(l0.endsWith(' ') && !l0.endsWith("  ") && l1.startsWith(' ') && !l1.startsWith("  "));
        // The middle piece separates both versions by spaces, while the end piece starts with the
        // full stop that directly follows the current version, as in "1.2.0. Vill du ladda ner
        // nu?".
        EXPECT_TRUE(v1.startsWith(' ') && v1.endsWith(' ') && v2.startsWith('.'));
        EXPECT_TRUE(p0.endsWith(' '));
    }
}

TEST_F(WesternCatalogTest, OnlyTheListedTextsEqualTheEnglishOnes)
{
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        // Collects what really equals the English text and compares it as a whole, which reports
        // surplus and missing entries in one go. The lookup is dereferenced, so each fixed key
        // must exist in English too.
        QSet<QString> same;
        for (const auto& [key, text] : fixedTexts(*findSource(language.code))) {
            if (key != "appName" && english->find(key)->apply() == text)
                same.insert(key);
        }
        EXPECT_EQ(same, language.sameAsEnglish);
    }
}

TEST_F(WesternCatalogTest, TextsUseOnlyTheCharactersOfTheLanguage)
{
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        const QString letters = u8(language.letters);
        const intl::CatalogSource& source = *findSource(language.code);
        for (size_t i = 0; i < source.count; ++i) {
            const QString key = QString::fromUtf16(source.entries[i].key);
            const QString text = QString::fromUtf16(source.entries[i].text);
            // Starts again from the language's letters for each entry, so an extra character
            // counts for its own key only: "×" passes in codeWhyBoxEmpty and fails in a text
            // without that grant.
            QString allowed = letters;
            for (const auto& [extraKey, extra] : language.extraByKey) {
                if (key == QLatin1String(extraKey))
                    allowed += u8(extra);
            }
            for (const QChar ch : text) {
                // Printable ASCII runs from the space to "~"; a tab, a line break or DEL has to be
                // granted like any other character.
                const bool ascii = ch.unicode() >= 0x20 && ch.unicode() < 0x7f;
                EXPECT_TRUE(ascii || allowed.contains(ch)) << key.toStdString() << ": U+" << std::hex << int(ch.unicode());
            }
            // Holds for entries with values as well, whereas the checks for empty text and outer
            // spaces below apply to fixed texts only.
            EXPECT_FALSE(text.contains("  ")) << key.toStdString();
            if (source.entries[i].valueCount == 0) {
                EXPECT_FALSE(text.isEmpty()) << key.toStdString();
                EXPECT_EQ(text, text.trimmed()) << key.toStdString();
            }
        }
        // Every entry granted an extra character uses it.
        const MessageCatalog catalog(source);
        // Keeps the grants from going stale. The messages are applied without values, so the
        // character has to come from the catalog's own text, and each character of a pair such as
        // "«»" is looked for separately.
        for (const auto& [extraKey, extra] : language.extraByKey) {
            for (const QChar ch : u8(extra))
                EXPECT_TRUE(catalog.find(extraKey)->apply().contains(ch)) << extraKey;
        }
    }
}

TEST_F(WesternCatalogTest, NumbersFileTypesAndKeysStayAsInEnglish)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    static const QRegularExpression brackets(QStringLiteral("\\[[^\\]]*\\]"));
    static const QRegularExpression extensions(QStringLiteral("\\.(xlsx|xls|csv|jpg|png)\\b"));
    // Returns the matches in the order of the text. The caller sorts where a translation may
    // reorder them and leaves the order alone where it must be kept.
    const auto all = [](const QRegularExpression& re, const QString& text) {
        QStringList found;
        for (auto it = re.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        for (const auto& [key, text] : fixedTexts(*findSource(language.code))) {
            SCOPED_TRACE(key.toStdString());
            const QString englishText = english->find(key)->apply();
            QString ungrouped = text;
            // Joins a group of three digits to the digit before it, so the French "2 000" counts
            // as "2000" like the English number. The boundary demands exactly three digits: "5
            // 2000" stays as it is, because a fourth digit follows the third.
            ungrouped.replace(QRegularExpression(QStringLiteral("(\\d) (\\d{3})\\b")), QStringLiteral("\\1\\2"));
            QStringList englishDigits = all(digits, englishText), ownDigits = all(digits, ungrouped);
            // Word order differs between languages, so only the numbers and how often each occurs
            // are compared.
            englishDigits.sort();
            ownDigits.sort();
            EXPECT_EQ(ownDigits, englishDigits);
            // Not sorted, unlike the digits: bracketed keys must appear in the same order as in
            // English. For Italian, "[Delete]" is first turned into "[Canc]".
            QStringList keys = all(brackets, englishText);
            keys.replaceInStrings(QStringLiteral("Delete"), u8(language.deleteKeyLabel));
            EXPECT_EQ(all(brackets, text), keys);
            // Only the presence of each English extension is required; neither their order nor
            // their number is compared.
            for (const QString& extension : all(extensions, englishText))
                EXPECT_TRUE(text.contains(extension));
        }
    }
}

TEST_F(WesternCatalogTest, NoTextUsesWordsOfAnotherRegisterOrVariety)
{
    for (const Language& language : languages()) {
        SCOPED_TRACE(language.code);
        for (const auto& [key, text] : fixedTexts(*findSource(language.code))) {
            for (const QString& word : language.foreignWords) {
                // Each word needs a non-word character or an end of the text on both sides, so
                // "du" is not found inside "Produkt". With Unicode properties accented letters
                // count as word characters, which matters for words such as "ecrã". The word is
                // escaped so that its characters are taken literally.
                const QRegularExpression whole(QStringLiteral("(^|[^\\w])%1($|[^\\w])").arg(QRegularExpression::escape(word)),
                                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
                EXPECT_FALSE(whole.match(text).hasMatch()) << key.toStdString() << ": " << word.toStdString();
            }
        }
    }
}

TEST_F(WesternCatalogTest, FrenchSpacingUnitsAndThousands)
{
    // Captures the number alone, so that it can be looked up in the French text with the French
    // unit behind it.
    static const QRegularExpression kilobytes(QStringLiteral("(\\d+)KB"));
    // Four digits in a row mean a thousand written without its space: "2000" fails, "2 000"
    // passes.
    static const QRegularExpression longNumber(QStringLiteral("\\d{4}"));
    for (const auto& [key, text] : fixedTexts(*findSource("fr"))) {
        SCOPED_TRACE(key.toStdString());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A no-break space before a colon only; an ordinary space before a question mark.
            if (text.at(i) == QChar(0x00a0))
                EXPECT_TRUE(i + 1 < text.size() && text.at(i + 1) == ':');
            // Together with the check above this leaves the no-break space as the one kind of
            // space accepted before a colon; the index guard covers a text that starts with a
            // colon.
            if (text.at(i) == ':' && i > 0)
                EXPECT_NE(text.at(i - 1), ' ');
            // The exclamation mark follows the same rule as the question mark. A text that begins
            // with either mark fails, since no space can stand before it.
            if (text.at(i) == '?' || text.at(i) == '!')
                EXPECT_TRUE(i > 0 && text.at(i - 1) == ' ');
        }
        // The unit must be translated throughout; the loop below also demands that each English
        // size survives, so "500KB" has to appear as "500 Ko" with an ordinary space.
        EXPECT_FALSE(text.contains("KB"));
        EXPECT_FALSE(longNumber.match(text).hasMatch());
        for (auto it = kilobytes.globalMatch(english->find(key)->apply()); it.hasNext();)
            EXPECT_TRUE(text.contains(it.next().captured(1) + " Ko"));
    }
    const MessageCatalog french(*findSource("fr"));
    // Names one grouped number outright, because the loop would also accept a text that had lost
    // the number altogether.
    EXPECT_TRUE(french.find("max2000Rows")->apply().contains("2 000"));
    // "Printed" takes a value and is therefore not among the fixed texts, so its no-break space
    // before the colon is checked here.
    EXPECT_EQ(french.find("Printed")->apply({7}), QString::fromUtf8("Imprimé") + QChar(0x00a0) + ": 7");
}

TEST_F(WesternCatalogTest, SpanishQuestionsOpenWithAnInvertedMark)
{
    for (const auto& [key, text] : fixedTexts(*findSource("es"))) {
        SCOPED_TRACE(key.toStdString());
        // Position of the opening mark still waiting for its "?", or -1 when there is none; only
        // the comparison with -1 matters. In "¿Seguro?" it becomes 0 at the first character and
        // returns to -1 at the last.
        qsizetype open = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QChar(0x00bf)) {
                // A second opening mark before the first question is closed fails.
                EXPECT_EQ(open, -1);
                open = i;
            } else if (text.at(i) == '?') {
                // A question mark without an opening mark before it fails; after a proper one the
                // state is reset, so a text may hold several questions in a row.
                EXPECT_NE(open, -1);
                open = -1;
            }
        }
        // Catches a question that was opened but never closed.
        EXPECT_EQ(open, -1);
    }
}

} // namespace
