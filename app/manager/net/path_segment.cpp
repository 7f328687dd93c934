/*
 * Decides whether a text may stand as a single segment of a request path and returns it
 * percent-encoded, or nothing. Each rule sets its own characters and length, and encoding happens
 * only after the rule has passed.
 */
#include "manager/net/path_segment.h"

#include <QUrl>

namespace {

bool isAsciiAlnum(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool allOf(const QString& text, qsizetype maxLength, bool (*allowed)(QChar))
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (QChar c : text) {
        if (!allowed(c))
            return false;
    }
    return true;
}

bool valid(const QString& text, SegmentRule rule)
{
    switch (rule) {
    case SegmentRule::code:
        return allOf(text, 64, [](QChar c) { return isAsciiAlnum(c) || c == QLatin1Char('-') || c == QLatin1Char('_'); });
    case SegmentRule::deviceName:
        // The character set below would let these through, yet in a path "." and ".." mean the
        // current and the parent folder.
        if (text.trimmed().isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
            return false;
        return allOf(text, 128, [](QChar c) {
            return c.isLetterOrNumber() || QStringView(u" -_.,()+#").contains(c);
        });
    case SegmentRule::md5:
        // Empty is accepted here because allOf refuses it. allOf sets only an upper limit, so the
        // exact length is tested separately.
        return text.isEmpty()
               || (text.size() == 32 && allOf(text, 32, [](QChar c) {
                      return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                             || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
                  }));
    case SegmentRule::fileName:
        return !text.startsWith(QLatin1Char('.')) && allOf(text, 255, [](QChar c) {
            return isAsciiAlnum(c) || QStringView(u"._-").contains(c);
        });
    case SegmentRule::token:
        return allOf(text, 4096, [](QChar c) { return isAsciiAlnum(c) || QStringView(u"-._~+/=").contains(c); });
    }
    return false;
}

} // namespace

std::optional<QString> pathSegment(const QString& text, SegmentRule rule)
{
    if (!valid(text, rule))
        return std::nullopt;
    // A blank becomes %20 and a '/' in a token %2F, so the text stays one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
