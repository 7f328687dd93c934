#pragma once
// Addresses of the brand's legal pages in a language.
#include <QString>

namespace WebUrl {
// Base address of the legal pages of this build's brand, ending with a slash.
QString upload_quorventa();
QString privacyPolicy(const QString& langCode);
QString userAgreement(const QString& langCode);
} // namespace WebUrl
