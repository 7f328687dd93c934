/*
 * Builds legal page addresses by appending a file name to the brand's base address, so the base
 * must end with a slash.
 */
#include "common/web/web_url.h"

#include "env/env.h"

QString WebUrl::upload_quorventa()
{
    return QString::fromUtf8(kIsQuorventa ? env::build::legalBaseUrlQuorventa : env::build::legalBaseUrlDruma);
}

QString WebUrl::privacyPolicy(const QString& langCode)
{
    // For "en" the file name is PrivacyPolicy_en.html; langCode is inserted unchanged.
    return upload_quorventa() + QStringLiteral("PrivacyPolicy_") + langCode + QStringLiteral(".html");
}

QString WebUrl::userAgreement(const QString& langCode)
{
    return upload_quorventa() + QStringLiteral("UserAgreement_") + langCode + QStringLiteral(".html");
}
