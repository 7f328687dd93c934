/*
 * Encodes values, calls and replies to bytes, decodes them again and compares the results, then
 * feeds the decoder damaged input. Decoding returns an empty result on failure, so each success is
 * asserted before the result is read. The bytes are passed as pointer and length, which lets the
 * tests cut a message short without copying it.
 */
#include "engine/standard_method_codec.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Mixes what a call can carry: a non-ASCII string, an integer key beside a string key, and a list
// holding a double and a null.
EncodableValue sampleMap()
{
    return EncodableMap{{EncodableValue("printerName"), EncodableValue("Büro ☃")},
                        {EncodableValue(int64_t(7)), EncodableValue(EncodableList{EncodableValue(1.5), EncodableValue()})}};
}

} // namespace

TEST(StandardMethodCodec, ValuesRoundTrip)
{
    // Covers the edges as well: null, empty string, empty list, a negative number and the largest
    // 64-bit integer. 0.1 has no exact binary form, so it returns equal only if all its bits
    // survive.
    const std::vector<EncodableValue> values = {
        EncodableValue(),
        EncodableValue(true),
        EncodableValue(false),
        EncodableValue(int64_t(-1)),
        EncodableValue(int64_t(INT64_MAX)),
        EncodableValue(0.1),
        EncodableValue(std::string()),
        EncodableValue("printerName"),
        EncodableValue(EncodableList{}),
        sampleMap(),
    };
    for (const auto& value : values) {
        const Bytes bytes = StandardMethodCodec::encodeValue(value);
        auto decoded = StandardMethodCodec::decodeValue(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, value);
    }
}

TEST(StandardMethodCodec, MethodCallRoundTripKeepsMapOrder)
{
    const MethodCall call{"openPrinterSettings", sampleMap()};
    const Bytes bytes = StandardMethodCodec::encodeMethodCall(call);
    auto decoded = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->method, "openPrinterSettings");
    EXPECT_EQ(decoded->arguments, call.arguments);
    // Looking up by string has to work although the other key of the map is an integer.
    ASSERT_TRUE(decoded->arguments.find("printerName"));
    EXPECT_EQ(decoded->arguments.find("printerName")->get<std::string>(), "Büro ☃");
}

TEST(StandardMethodCodec, EveryTruncationOfACallFailsToDecode)
{
    const Bytes bytes = StandardMethodCodec::encodeMethodCall({"openPrinterSettings", sampleMap()});
    // Starts at 0, the empty message, and stops one byte short of the whole.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(StandardMethodCodec::decodeMethodCall(bytes.data(), cut)) << "cut at " << cut;
    Bytes longer = bytes;
    // One byte too many is refused too: a call has to use up its input exactly.
    longer.push_back(0);
    EXPECT_FALSE(StandardMethodCodec::decodeMethodCall(longer.data(), longer.size()));
}

TEST(StandardMethodCodec, HostileCountsAndDepthAreRefused)
{
    // A list claiming 4 billion elements in 6 bytes.
    const Bytes hugeList = {6, 0xff, 0xff, 0xff, 0xff, 0};
    // The count must be held against the bytes that are left. Making room for it first would ask
    // for over four billion elements.
    EXPECT_FALSE(StandardMethodCodec::decodeValue(hugeList.data(), hugeList.size()));
    // 100 nested one-element lists.
    Bytes deep;
    for (int i = 0; i < 100; ++i)
        deep.insert(deep.end(), {6, 1, 0, 0, 0});
    // The innermost element, which makes 100 × 5 + 1 = 501 bytes. The counts are honest here, so
    // it is the depth that has to be refused.
    deep.push_back(0);
    EXPECT_FALSE(StandardMethodCodec::decodeValue(deep.data(), deep.size()));
    const Bytes unknownTag = {42};
    EXPECT_FALSE(StandardMethodCodec::decodeValue(unknownTag.data(), unknownTag.size()));
}

TEST(StandardMethodCodec, RepliesRoundTrip)
{
    const std::vector<MethodReply> replies = {
        MethodReply::success(true),
        MethodReply::failure({"Invalid argument", "printerName is required", {}}),
        MethodReply::notImplemented(),
    };
    for (const auto& reply : replies) {
        const Bytes bytes = StandardMethodCodec::encodeReply(reply);
        auto decoded = StandardMethodCodec::decodeReply(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->kind, reply.kind);
        EXPECT_EQ(decoded->value, reply.value);
        EXPECT_EQ(decoded->error.code, reply.error.code);
        EXPECT_EQ(decoded->error.message, reply.error.message);
    }
    // "Not implemented" is the empty message, so decodeReply has to accept a size of 0, as the
    // loop above checks.
    EXPECT_TRUE(StandardMethodCodec::encodeReply(MethodReply::notImplemented()).empty());
}
