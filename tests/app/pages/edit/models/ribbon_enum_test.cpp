/*
 * Checks the tables that tie enum members to stored numbers, shown names and date patterns. The
 * element kind lookup falls back to the empty kind for a number it doesn't know, while the generic
 * lookups return a result that holds either the member or an error naming the enum and the refused
 * value. The pattern functions are checked against one fixed moment, so the outcome doesn't depend
 * on the clock.
 */
#include "pages/edit/models/ribbon_enum.h"

#include <gtest/gtest.h>

TEST(RibbonEnumTest, RibbonTypeLookUpNeverFails)
{
    // The number 12 lies between two real kinds yet gives the empty kind, just as zero, a negative
    // number and one too large for 32 bits do.
    const std::pair<qint64, RibbonType> cases[] = {
        {1, RibbonType::text}, {2, RibbonType::barcode}, {3, RibbonType::qrcode}, {4, RibbonType::frame},
        {5, RibbonType::time}, {6, RibbonType::resource}, {7, RibbonType::image}, {8, RibbonType::table},
        {9, RibbonType::shape}, {10, RibbonType::line}, {11, RibbonType::serial}, {13, RibbonType::excel},
        {12, RibbonType::empty}, {0, RibbonType::empty}, {-1, RibbonType::empty}, {1LL << 40, RibbonType::empty},
    };
    for (const auto& [value, kind] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RibbonEnum::ribbonTypeFromValue(value), kind);
    }
    EXPECT_EQ(RibbonEnum::text(RibbonType::resource), "eidtor_ribbonMaterial");
    EXPECT_EQ(RibbonEnum::text(RibbonType::empty), "null ribbon");
    EXPECT_EQ(RibbonEnum::toString(RibbonType::text), "RibbonType.text");
    // Twelve kinds with a number of their own, plus the empty one.
    EXPECT_EQ(RibbonEnum::members<RibbonType>().size(), 13u);
}

TEST(RibbonEnumTest, LookUpsAndTheirErrors)
{
    EXPECT_EQ(*RibbonEnum::fromValue<BarcodeEncodingType>(1), BarcodeEncodingType::code128);
    // Names are matched by their display spelling: "EAN-13" is found, while the member's own
    // spelling "ean13" is among the failures below.
    EXPECT_EQ(*RibbonEnum::fromName<BarcodeEncodingType>("EAN-13"), BarcodeEncodingType::ean13);
    EXPECT_EQ(*RibbonEnum::fromName<QrcodeEncodingType>("PDF_417"), QrcodeEncodingType::pdf417);
    EXPECT_EQ(*RibbonEnum::fromValue<QrcodeEncodingType>(4), QrcodeEncodingType::aztec);
    EXPECT_EQ(*RibbonEnum::fromValue<PrintRotation>(90), PrintRotation::up);
    // Zero is a real member here, so it can't be used as a sign that no rotation was stored.
    EXPECT_EQ(*RibbonEnum::fromValue<PrintRotation>(0), PrintRotation::left);
    EXPECT_EQ(*RibbonEnum::fromValue<DateFormatType>(0), DateFormatType::typeNone);
    EXPECT_EQ(*RibbonEnum::fromValue<ShapeOption>(6), ShapeOption::straightLine);
    EXPECT_EQ(RibbonEnum::text(BarcodeEncodingType::itf25), "ITF25");

    // Each lookup returns a result of its own enum type. Turning them all into results of int lets
    // them share one array.
    struct Failure {
        ModelResult<int> result;
        const char* message;
    };
    // The error is handed on unchanged, so its kind and message can still be compared in the loop.
    const auto asInt = [](auto r) { return r.ok() ? ModelResult<int>(int(*r)) : ModelResult<int>(r.error()); };
    const Failure failures[] = {
        {asInt(RibbonEnum::fromValue<BarcodeEncodingType>(0)), "Invalid value for BarcodeEncodingType: 0"},
        {asInt(RibbonEnum::fromName<BarcodeEncodingType>("ean13")), "Invalid value for BarcodeEncodingType: ean13"},
        {asInt(RibbonEnum::fromValue<QrcodeEncodingType>(5)), "Invalid value for QrcodeEncodingType: 5"},
        {asInt(RibbonEnum::fromName<QrcodeEncodingType>("qr")), "Invalid value for QrcodeEncodingType: qr"},
        {asInt(RibbonEnum::fromValue<TextAlignmentType>(3)), "Invalid value for TextAlignmentType: 3"},
        {asInt(RibbonEnum::fromValue<TextDirectionAlignmentType>(-1)), "Invalid value for TextDirectionAlignmentType: -1"},
        {asInt(RibbonEnum::fromValue<DateFormatType>(13)), "Invalid value for DateFormatType: 13"},
        {asInt(RibbonEnum::fromValue<TimeFormatType>(5)), "Invalid value for TimeFormatType: 5"},
        {asInt(RibbonEnum::fromValue<PrintRotation>(45)), "Invalid value for PrintRotation: 45"},
        {asInt(RibbonEnum::fromValue<ShapeOption>(7)), "Invalid value for ShapeOption: 7"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.message);
        ASSERT_FALSE(f.result.ok());
        EXPECT_EQ(f.result.error().kind, ModelError::Kind::invalidArgument);
        EXPECT_EQ(f.result.error().message, f.message);
    }
}

TEST(RibbonEnumTest, DateAndTimePatterns)
{
    // Day, month, minute and second have a single digit, which makes the zero padding visible, and
    // an hour past noon shows the 24-hour clock.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(RibbonEnum::parseTimeFormat(DateFormatType::type1, moment), "05-03-2024");
    EXPECT_EQ(RibbonEnum::parseTimeFormat(DateFormatType::type12, moment), "2024年03月05日");
    EXPECT_EQ(RibbonEnum::parseTimeFormat(DateFormatType::type10, moment), "03月05日");
    EXPECT_EQ(RibbonEnum::parseTimeFormat(TimeFormatType::hms, moment), "14:07:09");
    EXPECT_EQ(RibbonEnum::parseTimeFormat(TimeFormatType::zh_hms, moment), "14时07分09秒");
    EXPECT_EQ(RibbonEnum::parseTimeFormat(TimeFormatType::ms, moment), "07:09");
}
