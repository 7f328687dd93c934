/*
 * Turns EncodableValue trees into bytes and back. A value is one tag byte followed by its payload;
 * lists and maps carry a 32-bit count and then their elements, so write and Reader::value both
 * recurse and must stay mirror images of each other. A method call is two such values in a row,
 * and a non-empty reply is a kind byte followed by one or three values. The decoders return
 * nullopt for malformed input and for bytes left over after the last value.
 */
#include "engine/standard_method_codec.h"

#include <cstring>

namespace engine {
namespace {

// These numbers are the wire format, so they cannot be changed at one end alone.
enum Tag : uint8_t { Null = 0, True = 1, False = 2, Int = 3, Double = 4, Text = 5, List = 6, Map = 7 };
// The outermost value is depth 0, so a value inside 64 containers still decodes and one inside 65
// is refused, which bounds the recursion on the stack.
constexpr int kMaxDepth = 64;
constexpr uint8_t kReplySuccess = 0;
constexpr uint8_t kReplyError = 1;

// Lowest byte first whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00.
void putU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void put64(Bytes& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void write(Bytes& out, const EncodableValue& value)
{
    struct Visitor {
        Bytes& out;
        void operator()(std::monostate) { out.push_back(Null); }
        void operator()(bool b) { out.push_back(b ? True : False); }
        void operator()(int64_t i)
        {
            out.push_back(Int);
            // The conversion keeps negatives in two's complement: -1 goes out as eight FF bytes.
            put64(out, uint64_t(i));
        }
        void operator()(double d)
        {
            out.push_back(Double);
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            put64(out, bits);
        }
        void operator()(const std::string& s)
        {
            out.push_back(Text);
            // The length counts bytes, not characters: "ab" is written as 05 02 00 00 00 61 62.
            putU32(out, uint32_t(s.size()));
            out.insert(out.end(), s.begin(), s.end());
        }
        void operator()(const EncodableList& list)
        {
            out.push_back(List);
            putU32(out, uint32_t(list.size()));
            for (const auto& v : list)
                write(out, v);
        }
        void operator()(const EncodableMap& map)
        {
            out.push_back(Map);
            putU32(out, uint32_t(map.size()));
            // Pairs go out in insertion order, and duplicate keys are kept.
            for (const auto& [k, v] : map) {
                write(out, k);
                write(out, v);
            }
        }
    };
    std::visit(Visitor{out}, value.storage());
}

// A cursor over borrowed bytes, which must outlive it. Each read checks the bytes left before it
// moves, so m_pos never passes m_size and left() cannot wrap.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos == m_size; }
    size_t left() const { return m_size - m_pos; }

    bool byte(uint8_t& b)
    {
        if (left() < 1)
            return false;
        b = m_data[m_pos++];
        return true;
    }

    bool u32(uint32_t& v)
    {
        if (left() < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(m_data[m_pos++]) << (8 * i);
        return true;
    }

    bool u64(uint64_t& v)
    {
        if (left() < 8)
            return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= uint64_t(m_data[m_pos++]) << (8 * i);
        return true;
    }

    // Reads one value and leaves the cursor just behind it; after nullopt the cursor may stand in
    // the middle of a value.
    std::optional<EncodableValue> value(int depth = 0)
    {
        uint8_t tag;
        if (depth > kMaxDepth || !byte(tag))
            return std::nullopt;
        switch (tag) {
        case Null:
            return EncodableValue();
        case True:
            return EncodableValue(true);
        case False:
            return EncodableValue(false);
        case Int: {
            uint64_t v;
            if (!u64(v))
                return std::nullopt;
            return EncodableValue(int64_t(v));
        }
        case Double: {
            uint64_t bits;
            if (!u64(bits))
                return std::nullopt;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return EncodableValue(d);
        }
        case Text: {
            uint32_t n;
            // The length is compared before the string is built, so a false one can neither read
            // past the end nor cause a huge allocation.
            if (!u32(n) || n > left())
                return std::nullopt;
            std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
            m_pos += n;
            return EncodableValue(std::move(s));
        }
        case List: {
            uint32_t n;
            // Every element takes at least one byte: a count beyond the bytes left is damage.
            if (!u32(n) || n > left())
                return std::nullopt;
            EncodableList list;
            list.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto v = value(depth + 1);
                if (!v)
                    return std::nullopt;
                list.push_back(std::move(*v));
            }
            return EncodableValue(std::move(list));
        }
        case Map: {
            uint32_t n;
            // An entry takes at least two bytes, a key tag and a value tag: with 5 bytes left a
            // count of 3 is refused, as 5 / 2 is 2.
            if (!u32(n) || n > left() / 2)
                return std::nullopt;
            EncodableMap map;
            map.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto k = value(depth + 1);
                if (!k)
                    return std::nullopt;
                auto v = value(depth + 1);
                if (!v)
                    return std::nullopt;
                map.emplace_back(std::move(*k), std::move(*v));
            }
            return EncodableValue(std::move(map));
        }
        default:
            return std::nullopt;
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

Bytes StandardMethodCodec::encodeValue(const EncodableValue& value)
{
    Bytes out;
    write(out, value);
    return out;
}

std::optional<EncodableValue> StandardMethodCodec::decodeValue(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    auto v = reader.value();
    // Exactly one value is accepted: 00 decodes to null, 00 00 is refused for its second byte.
    if (!v || !reader.atEnd())
        return std::nullopt;
    return v;
}

Bytes StandardMethodCodec::encodeMethodCall(const MethodCall& call)
{
    Bytes out;
    // The method "go" with a null argument becomes 05 02 00 00 00 67 6F 00.
    write(out, EncodableValue(call.method));
    write(out, call.arguments);
    return out;
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    auto name = reader.value();
    if (!name || !name->is<std::string>())
        return std::nullopt;
    auto args = reader.value();
    // The argument must be present even when it is null; a name alone is refused.
    if (!args || !reader.atEnd())
        return std::nullopt;
    return MethodCall{name->get<std::string>(), std::move(*args)};
}

Bytes StandardMethodCodec::encodeReply(const MethodReply& reply)
{
    Bytes out;
    switch (reply.kind) {
    case MethodReply::Kind::NotImplemented:
        break;
    case MethodReply::Kind::Success:
        out.push_back(kReplySuccess);
        write(out, reply.value);
        break;
    case MethodReply::Kind::Error:
        out.push_back(kReplyError);
        write(out, EncodableValue(reply.error.code));
        write(out, EncodableValue(reply.error.message));
        write(out, reply.error.details);
        break;
    }
    return out;
}

std::optional<MethodReply> StandardMethodCodec::decodeReply(const uint8_t* data, size_t size)
{
    if (size == 0)
        return MethodReply::notImplemented();
    Reader reader(data, size);
    uint8_t kind;
    // Cannot fail, as empty input has returned above.
    reader.byte(kind);
    if (kind == kReplySuccess) {
        auto v = reader.value();
        if (!v || !reader.atEnd())
            return std::nullopt;
        return MethodReply::success(std::move(*v));
    }
    if (kind == kReplyError) {
        // All three are read in the order encodeReply wrote them before any is checked; one failed
        // read refuses the whole reply.
        auto code = reader.value();
        auto message = reader.value();
        auto details = reader.value();
        // The details may be of any type, null included, but code and message must be text.
        if (!code || !message || !details || !reader.atEnd() || !code->is<std::string>()
            || !message->is<std::string>())
            return std::nullopt;
        return MethodReply::failure({code->get<std::string>(), message->get<std::string>(), std::move(*details)});
    }
    return std::nullopt;
}

} // namespace engine
