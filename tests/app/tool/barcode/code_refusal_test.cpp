// The drawing library's refusals reach the user as the project's own reasons, in the user's
// language; one it does not know keeps the library's words after a general reason.
#include "l10n/localize.h"
#include "tool/barcode/code_refusal.h"
#include "tool/barcode/qrcode_generator.h"

#include <gtest/gtest.h>

namespace {

class CodeRefusalTest : public ::testing::Test {
protected:
    void SetUp() override { Localize::load(LocaleId(QStringLiteral("de"))); }
    void TearDown() override { Localize::load(LocaleId(QStringLiteral("en"))); }
};

} // namespace

TEST_F(CodeRefusalTest, LibraryTextsBecomeTheProjectsReasons)
{
    const Localize t;
    const struct {
        const char* what;
        QString reason;
    } cases[] = {
        {"Data too big", t.codeWhyTooLong()},
        {"Data too big for requested version", t.codeWhyTooLong()},
        {"Data too large for an Aztec code", t.codeWhyTooLong()},
        {"Data to large for user specified layer", t.codeWhyTooLong()},
        {"Encoded message contains to many code words, message too big", t.codeWhyTooLong()},
        {"Unable to fit message in columns", t.codeWhyTooLong()},
        {"Can't find a symbol arrangement that matches the message. Data codewords: 1600", t.codeWhyTooLong()},
        {"Message length not in valid ranges: 1600", t.codeWhyTooLong()},
        {"Contents length should be between 1 and 80 characters", t.codeWhyTooLong()},
        {"Requested contents should be less than 80 digits long, but got 81", t.codeWhyTooLong()},
        {"Illegal character: \xc3\xa9", t.codeWhyCharacters()},
        {"Requested content contains a non-encodable character: 'a'", t.codeWhyCharacters()},
        {"Cannot encode : 'x'", t.codeWhyCharacters()},
        {"Contents should contain only digits: 0-9", t.codeWhyCharacters()},
        {"The length of the input should be even", t.codeWhyDigitCount()},
        {"Invalid input string length", t.codeWhyDigitCount()},
        {"Requested contents should be 11 or 12 digits long", t.codeWhyDigitCount()},
        {"Found empty contents", t.codeWhyContentEmpty()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CodeRefusal::ofLibrary(c.what), c.reason);
    }
    // The German texts, not the English defaults.
    EXPECT_EQ(t.codeWhyTooLong(), QString::fromUtf8("der Inhalt ist für diesen Code zu lang"));
}

TEST_F(CodeRefusalTest, AnUnknownTextComesLastAfterAGeneralReason)
{
    EXPECT_EQ(CodeRefusal::ofLibrary("Invalid mode"),
              QString::fromUtf8("der Codegenerator hat den Inhalt abgelehnt: Invalid mode"));
    EXPECT_EQ(CodeRefusal::ofLibrary(""), QString::fromUtf8("der Codegenerator hat den Inhalt abgelehnt: "));
    EXPECT_EQ(CodeRefusal::ofLibrary(nullptr), QString::fromUtf8("der Codegenerator hat den Inhalt abgelehnt: "));
}

TEST_F(CodeRefusalTest, TheGeneratorsRefusalsReadInTheLanguage)
{
    // A QR code beyond its largest version, an Aztec code beyond its largest size.
    EXPECT_EQ(QrcodeGenerator::encode(QrcodeEncodingType::qrcode, QString(3000, u'x')).error,
              QString::fromUtf8("der Inhalt ist für diesen Code zu lang"));
    EXPECT_EQ(QrcodeGenerator::encode(QrcodeEncodingType::aztec, QString(4000, u'x')).error,
              QString::fromUtf8("der Inhalt ist für diesen Code zu lang"));
    EXPECT_EQ(QrcodeGenerator::encode(QrcodeEncodingType::matriz, QString::fromUtf8("日本")).error,
              QString::fromUtf8("Data Matrix nimmt nur Latin-1-Zeichen an"));
    EXPECT_EQ(QrcodeGenerator::encode(QrcodeEncodingType::qrcode, QString()).error, QString::fromUtf8("der Inhalt ist leer"));
}
