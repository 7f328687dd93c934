/*
 * Drives a language switch from end to end: Localize::load() makes a locale current in the message
 * registry and sets the default QLocale, after which the accessors and keyLookup() answer in that
 * language. This state is shared by the whole process, so a test that reads texts loads its locale
 * first, and the one that expects nothing loaded has to run before the others. The delegate's list
 * of supported locales is finally used to load each catalog in turn.
 */
#include "l10n/app_localization_delegate.h"
#include "l10n/localize.h"
#include "l10n/lang_type.h"
#include "l10n/message_registry.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Runs first: the process has loaded nothing yet.
TEST(LocalizeTest, BeforeAnyLoadAccessorGivesEnglishAndKeyLookupGivesKey)
{
    EXPECT_EQ(Localize::current(), nullptr);
    // An accessor falls back to English text even with no current object, while keyLookup() has
    // only the key to give back.
    EXPECT_EQ(Localize().button_ok(), "OK");
    EXPECT_EQ(keyLookup("button_ok"), "button_ok");
    EXPECT_EQ(Localize().printHistoryPage(1, 10, 37), "1 - 10(37)");
}

TEST(LocalizeTest, LoadMakesTheLocaleCurrent)
{
    // The order matters for "xx": loaded after "en", it has no catalog, and the key coming back
    // shows that the English one did not stay in use. An empty country is dropped from the name,
    // and "C" becomes "en_ISO", which still finds the English texts.
    const struct {
        LocaleId locale;
        const char* currentName;
        const char* ok;  // the key lookup of "button_ok"
    } cases[] = {
        {LocaleId("en", std::nullopt, QString("US")), "en_US", "OK"},
        {LocaleId("de", std::nullopt, QString()), "de", "Bestätigen"},
        {LocaleId("en"), "en", "OK"},
        {LocaleId("xx"), "xx", "button_ok"},
        {LocaleId("zh", QString("Hant")), "zh_Hant", "確定"},
        {LocaleId("C"), "en_ISO", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentName);
        Localize::load(c.locale);
        // Stops here on null, since current() is dereferenced below.
        ASSERT_NE(Localize::current(), nullptr);
        EXPECT_EQ(messageRegistry().currentLocale(), QString::fromLatin1(c.currentName));
        EXPECT_EQ(keyLookup("button_ok"), QString::fromUtf8(c.ok));
        // Where the key lookup finds nothing, the accessor still has its English text.
        const QString ok = QString::fromUtf8(c.ok);
        EXPECT_EQ(Localize::current()->button_ok(), ok == "button_ok" ? QStringLiteral("OK") : ok);
    }
}

TEST(LocalizeTest, LoadSetsTheDefaultFormattingLocale)
{
    // QLocale() reads the process-wide default. Two different languages in a row show that the
    // change comes from load() and not from the machine's own setting.
    Localize::load(LocaleId("de"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
    Localize::load(LocaleId("en"));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

TEST(LocalizeTest, FormatAccessors)
{
    Localize::load(LocaleId("en"));
    const Localize& l = *Localize::current();
    EXPECT_EQ(l.printHistoryPage(11, 20, 57), "11 - 20(57)");
    // The offered version comes first and the installed one second.
    EXPECT_EQ(l.versionDeffrence("1.3.0+7", "1.2.0"),
              "1.3.0+7 is Now Available. Your Current Version is 1.2.0. Do You Want to Download It Now?");
    EXPECT_EQ(l.Printed(3), "Printed: 3");
    EXPECT_EQ(l.addTemplateLimit(5), "You Can Only Add Up to 5 Templates");
}

TEST(LocalizeTest, KeyLookupFallsBackToTheKey)
{
    Localize::load(LocaleId("en"));
    // Keys are case-sensitive: "NewTemplate" has a text and "newTemplate" has none.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"loding", "loading..."},      {"NewTemplate", "Create New Template"}, {"newTemplate", "newTemplate"},
        {"btn", "btn"},                {"NetworkCode2012", "NetworkCode2012"}, {"NetworkCode2015", "NetworkCode2015"},
        {"NetworkCode2016", "NetworkCode2016"}, {"NetworkCode2020", "NetworkCode2020"},
        {"NetworkCode4001", "NetworkCode4001"}, {"NetworkCode2004", "Incorrect Password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyLookup(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected));
    }
}

TEST(AppLocalizationDelegateTest, SupportsByLanguageCodeOnly)
{
    const AppLocalizationDelegate delegate;
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().size(), 23);
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().first(), LocaleId("en"));
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().last(), LocaleId("zh", QString("Hant")));
    // Script and country play no part in the answer, and "iw" passes because LocaleId reads it as
    // "he".
    const struct {
        LocaleId locale;
        bool supported;
    } cases[] = {
        {LocaleId("iw"), true},
        {LocaleId("zh", std::nullopt, QString("TW")), true},
        {LocaleId("pt", std::nullopt, QString("BR")), true},
        {LocaleId("zh", QString("Hant")), true},
        {LocaleId("nl"), false},
        {LocaleId("xx"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.toString().toStdString());
        EXPECT_EQ(delegate.isSupported(c.locale), c.supported);
    }
}

// With every language's catalog in place, no interface language falls back to English.
TEST(LocalizeTest, EveryInterfaceLanguageLoadsItsOwnCatalog)
{
    // Being a set, it counts distinct catalogs: if two of the 23 locales shared one, its size
    // would end at 22.
    QSet<QString> catalogNames;
    for (const LocaleId& locale : AppLocalizationDelegate::supportedLocales()) {
        SCOPED_TRACE(locale.toString().toStdString());
        Localize::load(locale);
        const MessageCatalog* catalog = messageRegistry().registered(messageRegistry().currentLocale());
        ASSERT_NE(catalog, nullptr);
        catalogNames.insert(catalog->localeName());
        const QString ok = keyLookup("button_ok");
        EXPECT_NE(ok, "button_ok");
        // Only English says "OK": every other catalog has its own word for it.
        EXPECT_EQ(ok == "OK", catalog->localeName() == "en");
    }
    EXPECT_EQ(catalogNames.size(), 23);

    for (LangType type : getAllLang()) {
        SCOPED_TRACE(langCode(type).toStdString());
        Localize::load(langLocale(type));
        const MessageCatalog* catalog = messageRegistry().registered(messageRegistry().currentLocale());
        ASSERT_NE(catalog, nullptr);
        // The interface list must not lead to a catalog outside those reached through the
        // delegate's locales.
        EXPECT_TRUE(catalogNames.contains(catalog->localeName()));
        EXPECT_EQ(keyLookup("button_ok") == "OK", type == LangType::en);
    }
}

} // namespace
