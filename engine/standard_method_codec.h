#pragma once
// The standard method codec of the messenger: method calls (a name and one argument value)
// and replies (success with a value, an error, or "not implemented", which is the empty
// message) as bytes. Decoders check every length against the bytes left.
#include "engine/encodable_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

struct MethodError {
    std::string code;
    std::string message;
    EncodableValue details;
};

struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    EncodableValue value;  // Success
    MethodError error;     // Error

    static MethodReply success(EncodableValue v) { return {Kind::Success, std::move(v), {}}; }
    static MethodReply failure(MethodError e) { return {Kind::Error, {}, std::move(e)}; }
    static MethodReply notImplemented() { return {}; }
};

namespace StandardMethodCodec {
Bytes encodeValue(const EncodableValue& value);
std::optional<EncodableValue> decodeValue(const uint8_t* data, size_t size);

Bytes encodeMethodCall(const MethodCall& call);
std::optional<MethodCall> decodeMethodCall(const uint8_t* data, size_t size);

Bytes encodeReply(const MethodReply& reply);
std::optional<MethodReply> decodeReply(const uint8_t* data, size_t size);
}

} // namespace engine
