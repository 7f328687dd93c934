/*
 * Checks how the registry turns a locale name and a message key into text, over five tiny catalogs
 * instead of the real ones. Each load first has the registry pick and build a catalog for the name
 * and then makes that name current; lookups answer from the current catalog or hand back the
 * caller's default. The catalogs are constants shared by the tests, while the registry is a
 * fixture member, so what one test loads is gone in the next.
 */
#include "l10n/message_registry.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Small catalogs of their own, so that the registry's rules show without the real texts.
const intl::CatalogEntry kEnglish[] = {
    {u"button_ok", u"OK", 0},
    {u"loding", u"loading...", 0},
    {u"printHistoryPage", u"{0} - {1}({2})", 3},
};
const intl::CatalogEntry kTurkish[] = {
    {u"button_ok", u"Tamam", 0},
    {u"printHistoryPage", u"{0} - {1}({2})", 3},
};
const intl::CatalogEntry kChinese[] = {{u"button_ok", u"确定", 0}};
const intl::CatalogEntry kTraditional[] = {{u"button_ok", u"確定", 0}};
const intl::CatalogEntry kHebrew[] = {{u"button_ok", u"אישור", 0}};

const intl::CatalogSource kEn{u"en", kEnglish, std::size(kEnglish)};
const intl::CatalogSource kTr{u"tr", kTurkish, std::size(kTurkish)};
const intl::CatalogSource kZh{u"zh", kChinese, std::size(kChinese)};
const intl::CatalogSource kZhHant{u"zh_Hant", kTraditional, std::size(kTraditional)};
const intl::CatalogSource kHe{u"he", kHebrew, std::size(kHebrew)};
const std::array<const intl::CatalogSource*, 5> kSources{&kEn, &kTr, &kZh, &kZhHant, &kHe};

class MessageRegistryTest : public ::testing::Test {
protected:
    // Loads a locale name the way Localize::load does.
    void load(const QString& name)
    {
        // The result is dropped here; a test that cares whether a catalog was found calls the two
        // steps itself.
        registry.initializeMessages(name);
        registry.setCurrentLocale(name);
    }
    QString ok() { return registry.lookup("button_ok", "OK-default"); }

    // No source is named de or de_DE, so the starting locale has a name but no texts.
    MessageRegistry registry{kSources, QStringLiteral("de_DE")};
};

TEST_F(MessageRegistryTest, BeforeAnyLoadEveryLookupGivesItsDefault)
{
    EXPECT_FALSE(registry.initialized());
    EXPECT_EQ(registry.currentLocale(), "de_DE");
    EXPECT_EQ(ok(), "OK-default");
    EXPECT_EQ(registry.lookup("button_ok", "button_ok"), "button_ok");
}

TEST_F(MessageRegistryTest, LoadedLocaleSelectsItsCatalog)
{
    // An exact name wins, otherwise the language part decides: zh_TW gets the zh text and not the
    // zh_Hant one, and en_US gets en. The older Hebrew code iw reaches the he catalog. The cases
    // share one registry, so each also checks switching away from the previous locale.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"zh_Hant", "確定"}, {"zh_TW", "确定"}, {"zh", "确定"}, {"iw", "אישור"}, {"he_IL", "אישור"},
        {"en_US", "OK"},    {"tr", "Tamam"},  {"en", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(QString::fromLatin1(c.name));
        EXPECT_EQ(ok(), QString::fromUtf8(c.expected));
    }
}

TEST_F(MessageRegistryTest, LocaleWithoutCatalogFallsBackToDefaults)
{
    load("en");
    EXPECT_FALSE(registry.initializeMessages("xx"));
    registry.setCurrentLocale("xx");
    EXPECT_EQ(ok(), "OK-default");
    EXPECT_EQ(registry.lookup("loding", "loding"), "loding");
    // Back to a language with a catalog: the remembered "no catalog" must not stick.
    load("en");
    EXPECT_EQ(ok(), "OK");
}

TEST_F(MessageRegistryTest, MissingKeyGivesDefaultWithoutSearchingEnglish)
{
    load("tr");
    // The Turkish catalog lacks this key although the English one has it, so getting the key back
    // shows that no other catalog was tried.
    EXPECT_EQ(registry.lookup("loding", "loding"), "loding");
    load("en");
    EXPECT_EQ(registry.lookup("loding", "loding"), "loading...");
}

TEST_F(MessageRegistryTest, KeysAreComparedExactly)
{
    load("en");
    for (const char* key : {"Button_ok", "BUTTON_OK", "button_ok ", " button_ok", "button_Ok"}) {
        SCOPED_TRACE(key);
        // The key doubles as its own default: a miss returns it unchanged, while a loose match
        // would return "OK".
        EXPECT_EQ(registry.lookup(QString::fromLatin1(key), QString::fromLatin1(key)), QString::fromLatin1(key));
    }
}

TEST_F(MessageRegistryTest, EmptyKeyIsLookedUpAsItsDefault)
{
    load("en");
    // With an empty key the default serves as the key, so "button_ok" is found and gives "OK"
    // instead of coming back itself.
    EXPECT_EQ(registry.lookup(QString(), "button_ok"), "OK");
    EXPECT_EQ(registry.lookup(QString(), QString()), QString());
}

TEST_F(MessageRegistryTest, FormatMessageTakesItsValuesInOrder)
{
    load("tr");
    // The values fill {0}, {1} and {2} by position; "x" would appear only if the key were missing.
    EXPECT_EQ(registry.lookup("printHistoryPage", "x", {11, 20, 57}), "11 - 20(57)");
    EXPECT_EQ(registry.lookup("printHistoryPage", "x", {1, 10, 37}), "1 - 10(37)");
}

TEST_F(MessageRegistryTest, CatalogIsBuiltOnceAndRegisteredUnderBothNames)
{
    EXPECT_EQ(registry.registered("zh_Hant"), nullptr);
    load("zh-Hant");
    const MessageCatalog* first = registry.registered("zh_Hant");
    ASSERT_NE(first, nullptr);
    load("zh_Hant");
    // The same pointer means the second spelling reused the catalog built for the hyphenated one.
    EXPECT_EQ(registry.registered("zh_Hant"), first);
    // Only what was loaded is built.
    EXPECT_EQ(registry.registered("he"), nullptr);
    // Loading zh_Hant does not build its plain language zh along the way.
    EXPECT_EQ(registry.registered("zh"), nullptr);
}

} // namespace
