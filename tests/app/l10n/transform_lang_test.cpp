/*
 * Checks that the word is empty until a translate callback is installed, then comes from that
 * callback, and that the provider hands out one shared holder.
 */
#include "l10n/localize.h"
#include "l10n/transform_lang.h"

#include <gtest/gtest.h>

namespace {

TEST(TransformLangTest, WordComesFromTheInstalledCallback)
{
    TransformLang transform;
    EXPECT_EQ(transform.state(), 1);
    EXPECT_EQ(transform.getWord(), QString());

    // keyLookup answers from the loaded locale, so English is loaded before the word is requested.
    Localize::load(LocaleId("en"));
    transform.setTranslate([](const QString& key) { return keyLookup(key); });
    EXPECT_EQ(transform.getWord(), "Column");
    EXPECT_EQ(transform.state(), 1);
}

TEST(TransformLangTest, ProviderKeepsOneHolder)
{
    EXPECT_EQ(transformLangProvider().read(), transformLangProvider().read());
}

} // namespace
