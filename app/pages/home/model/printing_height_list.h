#pragma once
// One entry of a printer model's table of printable heights, in millimetres.
#include "pages/edit/models/base/record_support.h"

struct PrintingHeightList {
    double labelHeight = 0;
    double printHeight = 0;

    Json toJson() const;
    static ModelResult<PrintingHeightList> fromJson(const Json& json);
    static PrintingHeightList read(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"labelHeight", labelHeight}, NamedField{"printHeight", printHeight}};
    }
    QV_RECORD_MEMBERS(PrintingHeightList)
};
