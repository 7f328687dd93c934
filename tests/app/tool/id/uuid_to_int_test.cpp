/*
 * Checks how a UUID, read as one 128-bit number, becomes an integer: its first ten decimal digits
 * plus digits 12 to 15 taken as a second number.
 */
#include "tool/id/uuid_to_int.h"

#include <QUuid>

#include <gtest/gtest.h>

TEST(UuidToInt, DigitsOfTheDecimalForm)
{
    // ffffffff-ffff-ffff-ffff-ffffffffffff = 2^128 - 1 = 340282366920938463463374607431768211455:
    // first ten digits 3402823669, digits 12 to 15 "0938".
    EXPECT_EQ(uuidToInt(QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff")), 3402823669LL + 938);
    // 0x100000000000000 = 72057594037927936 (17 digits): 7205759403 + 9279 (the 11th digit, 7, is skipped).
    EXPECT_EQ(uuidToInt(QStringLiteral("00000000-0000-0000-0100-000000000000")), 7205759403LL + 9279);
}

TEST(UuidToInt, ShortNumbersAndNonHexAreRefused)
{
    // The value 1 has a single decimal digit, too few to take digits 12 to 15 from.
    EXPECT_EQ(uuidToInt(QStringLiteral("00000000-0000-0000-0000-000000000001")), std::nullopt);
    EXPECT_EQ(uuidToInt(QStringLiteral("not-a-uuid")), std::nullopt);
    EXPECT_EQ(uuidToInt(QString()), std::nullopt);
}

TEST(UuidToInt, EveryVersion4UuidGivesANumber)
{
    // The version digit 4 makes the number at least 2^78, which has 24 decimal digits, so random
    // bits cannot make it too short.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(uuidToInt(QUuid::createUuid().toString(QUuid::WithoutBraces)).has_value());
}
