#pragma once
// A quicker reading of short JSON texts (one element's record, a setting) into the same value the
// nlohmann parser gives: simdjson parses, and its tree is copied into a Json.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace JsonFastParse {

// Texts longer than this go to the nlohmann parser: simdjson's reusable parser keeps buffers of
// about nine times the longest text it has read.
inline constexpr size_t kMaxBytes = 64 * 1024;

// The parsed value, or nullopt when simdjson refuses the text or holds a value whose Json would
// differ (an integer beyond 64 bits, a number beyond a double): the nlohmann parser then decides,
// with its own result or error. A non-negative integer comes out unsigned, as nlohmann has it;
// a text that may hold a number -0 is left to nlohmann, which keeps an integer -0 signed.
std::optional<nlohmann::ordered_json> parse(std::string_view utf8);

} // namespace JsonFastParse
