/*
 * Checks pathSegment, which either turns a text into one URL path segment under a given rule or
 * refuses it. Each row pairs a text and a rule with the encoded segment, or with nullopt for a
 * refusal.
 */
#include "manager/net/path_segment.h"

#include <gtest/gtest.h>

namespace {

TEST(PathSegment, OutsideTextsAreCheckedAndEncoded)
{
    struct Case {
        QString text;
        SegmentRule rule;
        // Nullopt means refused, while an empty string is an accepted empty segment: empty text
        // passes under md5 but not under code. Accepted text is percent-encoded from its UTF-8
        // bytes, so in "P1 Pro, P1S" the comma and space become %2C%20, and each Chinese character
        // becomes three encoded bytes.
        std::optional<QString> segment;
    } cases[] = {
        {QStringLiteral("AB12-x_y"), SegmentRule::code, QStringLiteral("AB12-x_y")},
        {QStringLiteral("../x"), SegmentRule::code, std::nullopt},
        {QStringLiteral("a%2F"), SegmentRule::code, std::nullopt},
        {QString(), SegmentRule::code, std::nullopt},
        {QStringLiteral("P1 Pro, P1S"), SegmentRule::deviceName, QStringLiteral("P1%20Pro%2C%20P1S")},
        {QStringLiteral("标签机"), SegmentRule::deviceName, QStringLiteral("%E6%A0%87%E7%AD%BE%E6%9C%BA")},
        {QStringLiteral(".."), SegmentRule::deviceName, std::nullopt},
        {QStringLiteral("a/b"), SegmentRule::deviceName, std::nullopt},
        {QStringLiteral("a?b"), SegmentRule::deviceName, std::nullopt},
        {QString(), SegmentRule::md5, QString()},
        {QStringLiteral("0123456789abcdef0123456789ABCDEF"), SegmentRule::md5, QStringLiteral("0123456789abcdef0123456789ABCDEF")},
        {QStringLiteral("xyz"), SegmentRule::md5, std::nullopt},
        {QStringLiteral("f-1.xlsx"), SegmentRule::fileName, QStringLiteral("f-1.xlsx")},
        {QStringLiteral(".hidden"), SegmentRule::fileName, std::nullopt},
        {QStringLiteral("a b.xlsx"), SegmentRule::fileName, std::nullopt},
        {QStringLiteral("ab+/="), SegmentRule::token, QStringLiteral("ab%2B%2F%3D")},
        {QStringLiteral("a b"), SegmentRule::token, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Compares the optionals whole, so a refusal and an empty segment can't pass for each
        // other.
        EXPECT_EQ(pathSegment(c.text, c.rule), c.segment);
    }
}

} // namespace
