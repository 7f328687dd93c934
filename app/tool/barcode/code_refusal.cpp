#include "tool/barcode/code_refusal.h"

#include "l10n/localize.h"

#include <cstring>

namespace CodeRefusal {

namespace {

struct Known {
    const char* fragment;
    QString (*reason)(const Localize&);
};

QString tooLong(const Localize& t) { return t.codeWhyTooLong(); }
QString characters(const Localize& t) { return t.codeWhyCharacters(); }
QString digitCount(const Localize& t) { return t.codeWhyDigitCount(); }
QString empty(const Localize& t) { return t.codeWhyContentEmpty(); }

// Fragments of the library's writer messages, first match wins: the length messages come
// before "character", which some of them name too.
constexpr Known kKnown[] = {
    {"empty contents", empty},
    {"too big", tooLong},               // QR, PDF417
    {"too large", tooLong},             // Aztec
    {"to large", tooLong},              // Aztec, as the library spells it
    {"Unable to fit", tooLong},         // PDF417
    {"symbol arrangement", tooLong},    // Data Matrix
    {"number of data regions", tooLong},
    {"length not in valid ranges", tooLong},
    {"less than 80", tooLong},          // Code 39, Code 93
    {"between 1 and 80", tooLong},      // Code 128
    {"input string length", digitCount},
    {"should be even", digitCount},     // ITF
    {"11 or 12 digits", digitCount},    // UPC-A
    {"character", characters},
    {"Cannot encode", characters},      // Codabar
    {"only digits", characters},
};

} // namespace

QString ofLibrary(const char* what)
{
    const Localize texts;
    const char* text = what ? what : "";
    for (const Known& known : kKnown) {
        if (std::strstr(text, known.fragment))
            return known.reason(texts);
    }
    return texts.codeWhyGenerator(QString::fromUtf8(text));
}

} // namespace CodeRefusal
