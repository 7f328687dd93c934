#include "pages/edit/models/base/json_fast_parse.h"

#include <simdjson.h>

#include <cmath>

namespace dom = simdjson::dom;
using Json = nlohmann::ordered_json;

namespace {

struct NotTheSame {};

// Recursive: the caller has refused deep nesting before.
Json copied(dom::element element)
{
    switch (element.type()) {
    case dom::element_type::OBJECT: {
        Json object = Json::object();
        const dom::object fields(element);
        // Reserved: a growing list of fields would copy every field (its key is const) each time.
        object.get_ref<Json::object_t&>().reserve(fields.size());
        // operator[] keeps nlohmann's way with a repeated key: its first place, its last value.
        for (dom::key_value_pair field : fields)
            object[std::string(field.key)] = copied(field.value);
        return object;
    }
    case dom::element_type::ARRAY: {
        Json array = Json::array();
        auto& items = array.get_ref<Json::array_t&>();
        const dom::array list(element);
        items.reserve(list.size());
        for (dom::element item : list)
            items.push_back(copied(item));
        return array;
    }
    case dom::element_type::INT64: {
        const int64_t value = int64_t(element);
        return value >= 0 ? Json(uint64_t(value)) : Json(value);
    }
    case dom::element_type::UINT64:
        return Json(uint64_t(element));
    case dom::element_type::DOUBLE: {
        const double value = double(element);
        if (!std::isfinite(value))
            throw NotTheSame{};
        return Json(value);
    }
    case dom::element_type::STRING:
        return Json(std::string(std::string_view(element)));
    case dom::element_type::BOOL:
        return Json(bool(element));
    case dom::element_type::NULL_VALUE:
        return Json(nullptr);
    }
    throw NotTheSame{};
}

// simdjson reads an integer -0 as 0, where nlohmann keeps it signed. A number starts the text or
// follows one of these; a date such as "2024-03-05" inside a string does not count.
bool mayHoldMinusZero(std::string_view utf8)
{
    for (size_t at = utf8.find("-0"); at != std::string_view::npos; at = utf8.find("-0", at + 1))
        if (at == 0 || std::string_view(":,[ \t\r\n").find(utf8[at - 1]) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

namespace JsonFastParse {

std::optional<Json> parse(std::string_view utf8)
{
    if (utf8.size() > kMaxBytes || mayHoldMinusZero(utf8))
        return std::nullopt;
    // One parser per thread: the previews are read on workers.
    thread_local dom::parser parser;
    dom::element root;
    if (parser.parse(utf8.data(), utf8.size(), /*realloc_if_needed=*/true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    try {
        return copied(root);
    } catch (const NotTheSame&) {
        return std::nullopt;
    }
}

} // namespace JsonFastParse
