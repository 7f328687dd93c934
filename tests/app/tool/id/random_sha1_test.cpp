/*
 * Draws 200 ids, each of 40 lowercase hex digits; a set drops duplicates, so its size of 200 shows
 * that none came twice.
 */
#include "tool/id/random_sha1.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(RandomSHA1, FortyLowerHexDigitsDifferentEachTime)
{
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{40}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = randomSHA1();
        EXPECT_TRUE(hex.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200);
}
