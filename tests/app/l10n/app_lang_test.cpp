/*
 * Follows the app's language from start to change: AppLang picks its first state from the store or
 * the platform, and changeLang loads the catalog, stores the code, sets the request header and
 * tells the watchers. The fixture supplies all three services from memory, and calling start()
 * again over the same store plays the next run of the program.
 */
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "l10n/message_registry.h"
#include "app/l10n/memory_key_value_store.h"

#include <gtest/gtest.h>

namespace {

class AppLangTest : public ::testing::Test {
protected:
    // One run of the program: a fresh holder over the same store.
    std::shared_ptr<AppLang> start()
    {
        // The store is passed as it is now, so a test that replaces it must do so before starting.
        // platformLanguage is read through this, when AppLang asks for it.
        return std::make_shared<AppLang>(AppLang::Services{
            store,
            [this](const QString& value) { headers.push_back(value); },
            [this] { return platformLanguage; },
        });
    }

    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    std::vector<QString> headers;
    QString platformLanguage = QStringLiteral("en");
};

TEST_F(AppLangTest, FirstStateFromStoreElsePlatform)
{
    // A stored code that names no language gives English without a look at the platform: "bogus"
    // with "de" is en. Nothing stored, or "system", follows the platform, where "nl" has no
    // catalog and gives English, and the old code "iw" gives he.
    const struct {
        const char* stored;  // nullptr: nothing stored
        const char* platform;
        LangType expected;
    } cases[] = {
        {"fr", "de", LangType::fr},     {"zht", "en", LangType::zht}, {"bogus", "de", LangType::en},
        {nullptr, "nl", LangType::en},  {nullptr, "iw", LangType::he}, {nullptr, "zh", LangType::zh},
        {nullptr, "de", LangType::de},  {"system", "de", LangType::de},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + "/" + c.platform);
        store = std::make_shared<MemoryKeyValueStore>();
        if (c.stored)
            store->addKeyValue(AppLang::kStoreKey, QString::fromLatin1(c.stored));
        platformLanguage = QString::fromLatin1(c.platform);
        EXPECT_EQ(start()->state(), c.expected);
    }
}

TEST_F(AppLangTest, FirstStartStoresNothingUntilTheUserPicks)
{
    platformLanguage = "nl";
    auto lang = start();
    EXPECT_EQ(lang->state(), LangType::en);
    EXPECT_FALSE(store->hasValue(AppLang::kStoreKey));
    EXPECT_TRUE(headers.empty());
}

TEST_F(AppLangTest, ChangeLoadsStoresAndSetsTheHeader)
{
    auto lang = start();
    lang->changeLang(LangType::zht);
    EXPECT_EQ(lang->state(), LangType::zht);
    // One choice, three spellings: zht in the store, zh-Hant in the header, zh_Hant as the
    // catalog's locale.
    EXPECT_EQ(store->getValue(AppLang::kStoreKey), QVariant("zht"));
    EXPECT_EQ(headers, std::vector<QString>{"zh-Hant"});
    EXPECT_EQ(messageRegistry().currentLocale(), "zh_Hant");
    EXPECT_EQ(lang->currentLangCode(), "zh-Hant");
    EXPECT_EQ(lang->currentLangString(), "繁體中文");
    EXPECT_TRUE(lang->isZRH());

    // The next start reads the choice back.
    EXPECT_EQ(start()->state(), LangType::zht);
}

TEST_F(AppLangTest, SystemChoiceStoresTheLanguageItResolvedTo)
{
    platformLanguage = "de";
    auto lang = start();
    lang->changeLang(LangType::system);
    EXPECT_EQ(lang->state(), LangType::de);
    EXPECT_EQ(store->getValue(AppLang::kStoreKey), QVariant("de"));

    platformLanguage = "fr";
    // What was stored is de, not "system", so a later change of the platform's language has no
    // effect.
    EXPECT_EQ(start()->state(), LangType::de);
}

TEST_F(AppLangTest, WatchersSeeTheNewLanguageAlreadyLoaded)
{
    platformLanguage = "de";
    auto lang = start();
    lang->changeLang(LangType::de);
    QString seen;
    // The lookup runs inside the callback, so it shows which catalog is loaded at the moment
    // watchers are told.
    auto sub = lang->watch([&](const LangType&) { seen = keyLookup("button_ok"); });
    lang->changeLang(LangType::en);
    EXPECT_EQ(seen, "OK");
}

TEST_F(AppLangTest, InitLangSendsTheCurrentHeader)
{
    store->addKeyValue(AppLang::kStoreKey, QString("zh"));
    auto lang = start();
    lang->initLang();
    // The header is sent on each call, even when the language has not changed.
    lang->initLang();
    EXPECT_EQ(headers, (std::vector<QString>{"zh-Hans", "zh-Hans"}));
}

TEST_F(AppLangTest, ProviderUsesTheInstalledServices)
{
    store->addKeyValue(AppLang::kStoreKey, QString("ko"));
    installAppLangServices({store, [this](const QString& value) { headers.push_back(value); }, [] { return QString("en"); }});
    EXPECT_EQ(appLangProvider().read()->state(), LangType::ko);
    EXPECT_EQ(appLangProvider().read(), appLangProvider().read());
}

} // namespace
