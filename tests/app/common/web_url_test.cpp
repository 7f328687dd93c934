/*
 * Checks that the addresses of the legal pages are built from the base address of the built brand,
 * a page name and a language code.
 */
#include "common/web/web_url.h"

#include "env/env.h"

#include <gtest/gtest.h>

TEST(WebUrl, LegalPagesOfTheBrandInALanguage)
{
    const QString base = QString::fromUtf8(kIsQuorventa ? env::build::legalBaseUrlQuorventa : env::build::legalBaseUrlDruma);
    // The page name is appended directly, so the base must bring the slash.
    EXPECT_TRUE(base.endsWith('/'));
    EXPECT_EQ(WebUrl::privacyPolicy("de"), base + "PrivacyPolicy_de.html");
    EXPECT_EQ(WebUrl::privacyPolicy("zh-Hans"), base + "PrivacyPolicy_zh-Hans.html");
    EXPECT_EQ(WebUrl::userAgreement("en"), base + "UserAgreement_en.html");
}
