// The catalogs of Chinese (both scripts), Vietnamese, Thai, Korean, Japanese, Arabic and
// Hebrew: how they are reached, their fixed pieces, and the writing rules of each language.
#include "generated/intl/catalog_source.h"
#include "l10n/lang_type.h"
#include "l10n/localize.h"
#include "l10n/message_catalog.h"
#include "l10n/message_registry.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Both ends belong to the range.
bool inRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
// The bound keeps this to ASCII, since isLetterOrNumber alone accepts the letters and digits of
// every script.
bool isAsciiAlnum(char32_t c) { return c < 0x80 && QChar::isLetterOrNumber(c); }
// The main block of unified ideographs; rarer characters from the extension blocks would fail the
// test.
bool isHan(char32_t c) { return inRange(c, 0x4E00, 0x9FFF); }
// Hiragana, then katakana. The second block includes the long vowel mark and the middle dot, so
// japaneseChar need not list them.
bool isKana(char32_t c) { return inRange(c, 0x3041, 0x309F) || inRange(c, 0x30A0, 0x30FF); }
// Whole syllables only; text spelled with separate jamo is refused.
bool isHangul(char32_t c) { return inRange(c, 0xAC00, 0xD7A3); }
// The gap between the two ranges leaves out the baht sign U+0E3F, and ending at U+0E4E leaves out
// the Thai digits.
bool isThai(char32_t c) { return inRange(c, 0x0E01, 0x0E3A) || inRange(c, 0x0E40, 0x0E4E); }
// Basic Arabic letters only: no tatweel, no presentation forms.
bool isArabicLetter(char32_t c) { return inRange(c, 0x0621, 0x064A) && c != 0x0640; }
bool isHebrewLetter(char32_t c) { return inRange(c, 0x05D0, 0x05EA); }
// The range holds the Vietnamese letters of Latin Extended Additional; the rest lie scattered over
// other Latin blocks and are listed one by one. Only precomposed letters pass, not a base letter
// followed by a combining mark.
bool isVietnameseLetter(char32_t c)
{
    static const QString extra = QStringLiteral("àáâãèéêìíòóôõùúýăđĩũơưÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĐĨŨƠƯ");
    return inRange(c, 0x1EA0, 0x1EF9) || (c < 0x10000 && extra.contains(QChar(char16_t(c))));
}
// The bound has to come before the cast: cut to 16 bits, U+10041 would become U+0041 and pass as
// the letter A.
bool inSet(char32_t c, const char16_t* set) { return c < 0x10000 && QStringView(set).contains(QChar(char16_t(c))); }

// Comma, question mark and exclamation mark have to be full-width, while parentheses and colon may
// take either form.
bool chineseChar(char32_t c)
{
    return isHan(c) || isAsciiAlnum(c) || inSet(c, u" .:/+-[]()，。？！：；（）、");
}
bool japaneseChar(char32_t c)
{
    // ASCII comma, ideographic space and full-width digits are not among them.
    return isHan(c) || isKana(c) || isAsciiAlnum(c) || inSet(c, u" .:/+-[]()?々、。〜（）「」");
}
bool koreanChar(char32_t c) { return isHangul(c) || isAsciiAlnum(c) || inSet(c, u" .,:/+-[]()?!"); }
bool thaiChar(char32_t c) { return isThai(c) || isAsciiAlnum(c) || inSet(c, u" .,:/+-[]()?!"); }
bool vietnameseChar(char32_t c) { return isVietnameseLetter(c) || isAsciiAlnum(c) || inSet(c, u" .,:/+-[]()?!"); }
bool arabicChar(char32_t c)
{
    // Vowel signs: fathatan, kasratan, damma and shadda. Arabic comma and question mark in
    // place of the ASCII ones.
    return isArabicLetter(c) || inSet(c, u"\u064B\u064D\u064F\u0651\u060C\u061F") || isAsciiAlnum(c)
        || inSet(c, u" .:!()[]+-/");
}
// All printable ASCII is allowed, which includes the quotes that Hebrew abbreviations are written
// with.
bool hebrewChar(char32_t c) { return isHebrewLetter(c) || inRange(c, 0x20, 0x7E); }

struct Language {
    const char* code;
    LangType choice;
    bool (*allowed)(char32_t);
    bool (*ownLetter)(char32_t);  // a letter of the language's own script; nullptr for Latin script
    QSet<QString> absent;
};

// Keys the Japanese, Arabic and Hebrew catalogs do not hold; their lookups fall back to English.
const QSet<QString> kNoRefresh{"refreshComplete", "refreshing"};

// The table the tests loop over. A language added here is held to all the common rules at once, so
// it needs its character test, its own-script test (or nullptr) and the keys it leaves out.
const std::vector<Language>& languages()
{
    static const std::vector<Language> all{
        {"zh", LangType::zh, chineseChar, isHan, {}},
        {"zh_Hant", LangType::zht, chineseChar, isHan, {}},
        {"vi", LangType::vi, vietnameseChar, nullptr, {}},
        {"th", LangType::th, thaiChar, isThai, {}},
        {"ko", LangType::ko, koreanChar, isHangul, {}},
        {"ja", LangType::ja, japaneseChar, [](char32_t c) { return isHan(c) || isKana(c); }, kNoRefresh},
        {"ar", LangType::ar, arabicChar, isArabicLetter, kNoRefresh},
        {"he", LangType::he, hebrewChar, isHebrewLetter, kNoRefresh},
    };
    return all;
}

// The signs a code's refusal quotes: the characters a symbology takes, the size sign, and the
// quotation marks around a content.
const QMap<QString, QString> kCodeSigns{
    {"codeWhyBoxEmpty", "×"}, {"codeWhyBoxTooLarge", "×"}, {"codeWhyCannotEncode", "“”「」«»"},
    {"codeWhyCodabarCharacters", "$"}, {"codeWhyCode39Characters", "$%"}, {"codeWhyPictureEmpty", "×"},
    {"codeWhyPictureTooLarge", "×"}, {"codeWhyTooSmall", "×"},
};

// Texts that read the same in every language.
const QSet<QString> kSameAsEnglish{"appName", "eidtor_ribbonExcel", "saveAsPDF"};

// Matches the locale name exactly, so "zh" does not find "zh_Hant"; nullptr when there is no such
// source.
const intl::CatalogSource* findSource(const QString& localeName)
{
    for (const intl::CatalogSource* source : intl::allCatalogSources()) {
        if (QStringView(source->localeName) == localeName)
            return source;
    }
    return nullptr;
}

// A catalog read straight from its generated source, outside the registry.
MessageCatalog catalogOf(const QString& localeName)
{
    // EXPECT records a failure but does not leave the function, so a missing source is replaced by
    // an empty catalog instead of being dereferenced.
    const intl::CatalogSource* source = findSource(localeName);
    EXPECT_NE(source, nullptr) << localeName.toStdString();
    static const intl::CatalogSource none{u"none", nullptr, 0};
    return MessageCatalog(source ? *source : none);
}

// Every match of the pattern, repeats included. Sorting lets two languages be compared although
// their word order differs.
QStringList matches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

TEST(AsianRtlCatalogsTest, EachCatalogIsReachedByItsLanguageAndBuiltOnce)
{
    // The registry is shared by the whole process, so this first check holds only if nothing
    // earlier in the same run has loaded one of these languages. Tests that load them have to come
    // after this one or run in another process.
    const auto& langs = languages();
    for (const Language& lang : langs)
        EXPECT_EQ(messageRegistry().registered(lang.code), nullptr) << lang.code;
    std::vector<const MessageCatalog*> built;
    for (size_t i = 0; i < langs.size(); ++i) {
        const Language& lang = langs[i];
        SCOPED_TRACE(lang.code);
        Localize::load(langLocale(lang.choice));
        const MessageCatalog* catalog = messageRegistry().registered(lang.code);
        ASSERT_NE(catalog, nullptr);
        EXPECT_EQ(catalog->localeName(), QString::fromLatin1(lang.code));
        // The text in use must be this catalog's own. Being different from "OK" shows that the
        // lookup did not fall back to English.
        EXPECT_EQ(keyLookup("button_ok"), catalog->find("button_ok")->apply());
        EXPECT_NE(keyLookup("button_ok"), "OK");
        // Loading one language builds no other.
        for (size_t j = i + 1; j < langs.size(); ++j)
            EXPECT_EQ(messageRegistry().registered(langs[j].code), nullptr) << langs[j].code;
        built.push_back(catalog);
    }
    // Second round with everything loaded: the same pointers as before mean that load found the
    // catalogs and did not build them again.
    for (size_t i = 0; i < langs.size(); ++i) {
        Localize::load(langLocale(langs[i].choice));
        EXPECT_EQ(messageRegistry().registered(langs[i].code), built[i]) << langs[i].code;
    }
}

TEST(AsianRtlCatalogsTest, LocalesReachTheirCatalog)
{
    const struct {
        LocaleId locale;
        const char* catalog;
    } cases[] = {
        {LocaleId("zh", QString("Hant")), "zh_Hant"},
        {LocaleId("zh", QString("Hant"), QString("TW")), "zh"},  // only exactly zh_Hant is Traditional
        {LocaleId("zh", std::nullopt, QString("TW")), "zh"},
        {LocaleId("zh"), "zh"},
        {LocaleId("iw"), "he"},  // the old code of Hebrew
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.toString().toStdString());
        Localize::load(c.locale);
        // Asked for after load, because loading is what builds and registers a catalog.
        const MessageCatalog* expected = messageRegistry().registered(c.catalog);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(keyLookup("button_ok"), expected->find("button_ok")->apply());
    }
}

TEST(AsianRtlCatalogsTest, FormatMessagesKeepTheirFixedPieces)
{
    // The expected texts are written out in full, so rewording a format message in a catalog means
    // changing its row here. limitEmpty is the limit message with an empty value: it shows the
    // spaces around the gap, two in a row in Vietnamese and none in Chinese. The Hebrew version
    // text begins with a space, which is expected as it stands.
    const struct {
        LangType choice;
        const char* printed7;
        const char* limit5;
        const char* limit1000;
        const char* limitEmpty;
        const char* version;  // new 2.0.1, current 1.2.0
    } cases[] = {
        {LangType::zht, "已列印:7", "最多只能新增5個模板", "最多只能新增1000個模板", "最多只能新增個模板",
         "2.0.1 現在可用，目前版本是 1.2.0。您想立即下載嗎？"},
        {LangType::zh, "已打印:7", "最多只能添加5个模板", "最多只能添加1000个模板", "最多只能添加个模板",
         "2.0.1 现在可用，目前版本是 1.2.0。您想立即下载吗？"},
        {LangType::vi, "Đã in: 7", "Bạn chỉ có thể thêm tối đa 5 mẫu", "Bạn chỉ có thể thêm tối đa 1000 mẫu",
         "Bạn chỉ có thể thêm tối đa  mẫu",
         "2.0.1 hiện đã có sẵn, phiên bản hiện tại là 1.2.0. Bạn có muốn tải xuống ngay bây giờ không?"},
        {LangType::th, "พิมพ์: 7", "คุณสามารถเพิ่มเทมเพลตได้มากที่สุด 5 รายการเท่านั้น",
         "คุณสามารถเพิ่มเทมเพลตได้มากที่สุด 1000 รายการเท่านั้น", "คุณสามารถเพิ่มเทมเพลตได้มากที่สุด  รายการเท่านั้น",
         "2.0.1 พร้อมใช้งานแล้ว เวอร์ชันปัจจุบันคือ 1.2.0 คุณต้องการดาวน์โหลดทันทีหรือไม่?"},
        {LangType::ko, "인쇄됨: 7", "최대 5개의 템플릿만 추가할 수 있습니다.", "최대 1000개의 템플릿만 추가할 수 있습니다.",
         "최대 개의 템플릿만 추가할 수 있습니다.",
         "2.0.1을 지금 사용할 수 있습니다. 현재 버전은 1.2.0입니다. 지금 다운로드 하시겠습니까?"},
        {LangType::ja, "印刷済み: 7", "追加できるテンプレートは最大で 5 個です", "追加できるテンプレートは最大で 1000 個です",
         "追加できるテンプレートは最大で  個です",
         "2.0.1 が利用可能になりました。現在のバージョンは 1.2.0 です。今すぐダウンロードしますか?"},
        {LangType::ar, "تمت الطباعة: 7", "يمكنك إضافة 5 قالبًا كحد أقصى", "يمكنك إضافة 1000 قالبًا كحد أقصى",
         "يمكنك إضافة  قالبًا كحد أقصى", "أصبح الآن 2.0.1 متاحًا، الإصدار الحالي هو 1.2.0. هل تريد التحميل الآن؟"},
        {LangType::he, "הודפס: 7", "ניתן להוסיף עד 5 תבניות", "ניתן להוסיף עד 1000 תבניות", "ניתן להוסיף עד  תבניות",
         " 2.0.1 זמינה כעת, הגרסה הנוכחית היא 1.2.0. האם ברצונך להוריד עכשיו?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(langCode(c.choice).toStdString());
        Localize::load(langLocale(c.choice));
        const Localize& l = *Localize::current();
        EXPECT_EQ(l.Printed(7), QString::fromUtf8(c.printed7));
        EXPECT_EQ(l.addTemplateLimit(5), QString::fromUtf8(c.limit5));
        // Four digits show that numbers are inserted without grouping: 1000, not 1,000.
        EXPECT_EQ(l.addTemplateLimit(1000), QString::fromUtf8(c.limit1000));
        EXPECT_EQ(l.addTemplateLimit(QString()), QString::fromUtf8(c.limitEmpty));
        EXPECT_EQ(l.versionDeffrence("2.0.1", "1.2.0"), QString::fromUtf8(c.version));
        // The page range reads the same in each of these languages, with no space before the
        // parenthesis.
        EXPECT_EQ(l.printHistoryPage(11, 20, 35), "11 - 20(35)");
    }
}

TEST(AsianRtlCatalogsTest, HebrewLimitReadsAsItsFiveTemplateNotice)
{
    Localize::load(langLocale(LangType::he));
    // Two separate messages, one taking the number as a value and one with it written in;
    // rewording either means rewording both.
    EXPECT_EQ(Localize::current()->addTemplateLimit(5), Localize::current()->maxOpen5Template());
}

TEST(AsianRtlCatalogsTest, KeysFollowTheKeyListAndAbsentOnesFallBackToEnglish)
{
    const MessageCatalog english = catalogOf("en");
    for (const Language& lang : languages()) {
        SCOPED_TRACE(lang.code);
        const MessageCatalog catalog = catalogOf(lang.code);
        // The English keys in their order, less those the language leaves out. Lists are compared,
        // so a key in the wrong place fails as well as a missing one.
        QStringList expected;
        for (const QString& key : english.keys()) {
            if (!lang.absent.contains(key))
                expected << key;
        }
        EXPECT_EQ(catalog.keys(), expected);
        // A differing count would mean that a translation drops or adds one of the values its
        // callers pass.
        for (const QString& key : catalog.keys())
            EXPECT_EQ(catalog.find(key)->valueCount(), english.find(key)->valueCount()) << key.toStdString();
        Localize::load(langLocale(lang.choice));
        // The two ways to a text fall back differently: keyLookup returns the key itself, while
        // the Localize accessor below returns the English text.
        for (const QString& key : lang.absent)
            EXPECT_EQ(keyLookup(key), key);
        if (lang.absent.contains("refreshing"))
            EXPECT_EQ(Localize::current()->refreshing(), "Refreshing...");
    }
}

TEST(AsianRtlCatalogsTest, OnlyTheFixedWordsEqualTheirEnglishText)
{
    const MessageCatalog english = catalogOf("en");
    for (const Language& lang : languages()) {
        const MessageCatalog catalog = catalogOf(lang.code);
        for (const QString& key : catalog.keys()) {
            SCOPED_TRACE(std::string(lang.code) + " " + key.toStdString());
            const QString text = catalog.find(key)->apply();
            // Checked the other way round: these must equal the English, so translating one of
            // them fails.
            if (kSameAsEnglish.contains(key)) {
                EXPECT_EQ(text, english.find(key)->apply());
                continue;
            }
            // Without values a format message gives only its fixed pieces, and those of the page
            // range are the same in every language.
            if (catalog.find(key)->isFormat())
                continue;
            EXPECT_NE(text, english.find(key)->apply());
            // Vietnamese has no script of its own to look for, so differing from the English has
            // to be enough.
            if (!lang.ownLetter)
                continue;
            // Every translated text is written, at least in part, in the language's own script.
            const QList<uint> chars = text.toUcs4();
            EXPECT_TRUE(std::any_of(chars.begin(), chars.end(), [&](uint c) { return lang.ownLetter(c); }))
                << text.toStdString();
        }
    }
}

TEST(AsianRtlCatalogsTest, TextsUseOnlyTheirLanguagesCharacters)
{
    for (const Language& lang : languages()) {
        const MessageCatalog catalog = catalogOf(lang.code);
        for (const QString& key : catalog.keys()) {
            SCOPED_TRACE(std::string(lang.code) + " " + key.toStdString());
            const Message* message = catalog.find(key);
            const QString text = message->apply();  // a format message: its fixed pieces only
            // Empty for keys outside the map, which then get no extra characters. The exceptions
            // hold per key, so × is still refused in the other texts of a language that does not
            // allow it.
            const QString signs = kCodeSigns.value(key);
            for (uint c : text.toUcs4())
                EXPECT_TRUE(lang.allowed(c) || (c < 0x10000 && signs.contains(QChar(char16_t(c)))))
                    << "U+" << std::hex << c << " in " << text.toStdString();
            // Composed form is also what the letter tests above rely on: a decomposed Vietnamese
            // or Korean text would look the same on screen and fail them.
            EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C));
            // The rules below are for complete texts. With its values left out, a format message
            // may well start with a space or have two in a row.
            if (message->isFormat())
                continue;
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(text, text.trimmed());
            EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}')));
            EXPECT_FALSE(text.contains(QLatin1String("  ")));
        }
    }
}

TEST(AsianRtlCatalogsTest, NumbersKeysAndExtensionsStayAsInEnglish)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // A bracketed piece up to the first closing bracket, the brackets included.
    static const QRegularExpression keys(QStringLiteral("\\[[^\\]]*\\]"));
    static const QRegularExpression extensions(QStringLiteral("\\.(xlsx|xls|csv|jpg|png)\\b"));
    static const QRegularExpression nonAscii(QStringLiteral("[^\\x{0000}-\\x{007F}]"));
    const MessageCatalog english = catalogOf("en");
    for (const Language& lang : languages()) {
        const MessageCatalog catalog = catalogOf(lang.code);
        for (const QString& key : catalog.keys()) {
            if (catalog.find(key)->isFormat())
                continue;
            SCOPED_TRACE(std::string(lang.code) + " " + key.toStdString());
            const QString ours = catalog.find(key)->apply();
            const QString theirs = english.find(key)->apply();
            // Every number of the English text is kept; Arabic adds none of its own.
            QStringList extra = matches(ours, digits);
            for (const QString& number : matches(theirs, digits))
                EXPECT_TRUE(extra.removeOne(number)) << number.toStdString() << " in " << ours.toStdString();
            if (QLatin1String(lang.code) == "ar")
                EXPECT_TRUE(extra.isEmpty()) << ours.toStdString();
            // Key names and file extensions must match exactly and equally often, though their
            // order may differ.
            EXPECT_EQ(matches(ours, keys), matches(theirs, keys));
            EXPECT_EQ(matches(ours, extensions), matches(theirs, extensions));
            // Key names in brackets stay in Latin letters.
            for (const QString& bracketed : matches(ours, keys))
                EXPECT_FALSE(bracketed.contains(nonAscii));
        }
    }
}

TEST(AsianRtlCatalogsTest, JapanesePunctuation)
{
    // Finds a full stop not followed by another one or a small letter, or an opening parenthesis
    // not followed by a full stop. ".xlsx" and "(.png" pass; "です." and "(A" are caught.
    static const QRegularExpression stray(QStringLiteral("\\.(?![.a-z])|\\((?!\\.)"));
    static const QRegularExpression asciiRange(QStringLiteral("[0-9]-[0-9]"));
    const MessageCatalog japanese = catalogOf("ja");
    for (const QString& key : japanese.keys()) {
        if (key == "printHistoryPage")
            continue;  // the common form of every language
        SCOPED_TRACE(key.toStdString());
        const QString text = japanese.find(key)->apply();
        // ASCII full stops only in file extensions and a closing "...", ASCII parentheses only
        // around a file extension.
        QString withoutEllipsis = text;
        // Nothing follows the last dot of a closing "...", so the pattern would catch it; the
        // three are cut off first.
        if (withoutEllipsis.endsWith(QLatin1String("...")))
            withoutEllipsis.chop(3);
        EXPECT_FALSE(withoutEllipsis.contains(stray)) << text.toStdString();
        // Ranges take the wave dash, as in 6〜20; 6-20 is caught.
        EXPECT_FALSE(text.contains(asciiRange)) << text.toStdString();
    }
    EXPECT_TRUE(japanese.find("user_passwordNotice")->apply().contains(QStringLiteral("6〜20")));
}

TEST(AsianRtlCatalogsTest, ArabicUnitsAreWordsAfterASpace)
{
    // The first half catches a digit with something stuck to it other than a digit, space, closing
    // mark, hyphen or Arabic comma, such as 300KB. The second catches a Latin unit after a space,
    // such as 300 KB. A number that ends the text passes.
    static const QRegularExpression glued(QStringLiteral("[0-9][^0-9 .\\])\\-\u060C]|[0-9] (KB|MB|M|mm|cm)\\b"));
    const MessageCatalog arabic = catalogOf("ar");
    for (const QString& key : arabic.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(arabic.find(key)->apply().contains(glued)) << arabic.find(key)->apply().toStdString();
    }
    // Texts that state sizes or lengths: their units must be Arabic words, so no Latin letter may
    // appear in them at all.
    for (const char* key : {"NetworkCode4003", "fileLimit300KB", "editor_helpTips12", "imageExceedsSize", "templateSizeMM"}) {
        const QString text = arabic.find(key)->apply();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << key;
    }
}

TEST(AsianRtlCatalogsTest, HebrewMarksAbbreviationsWithAsciiQuotes)
{
    // The Hebrew marks of their own for abbreviations, U+05F3 and U+05F4, lie outside what
    // hebrewChar accepts, so ' and " take their place. These three texts contain such
    // abbreviations; losing the mark would misspell them without failing the character test.
    const MessageCatalog hebrew = catalogOf("he");
    EXPECT_TRUE(hebrew.find("email")->apply().contains(QLatin1Char('"')));
    EXPECT_TRUE(hebrew.find("templateSizeMM")->apply().contains(QLatin1Char('"')));
    EXPECT_TRUE(hebrew.find("Czech")->apply().contains(QLatin1Char('\'')));
}

} // namespace
