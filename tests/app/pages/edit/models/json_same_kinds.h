#pragma once
// Two JSON values alike with the same number kinds all the way down: Json's == takes 1 and 1.0,
// or an unsigned and a signed 1, as equal.
#include "pages/edit/models/base/json_reader.h"

#include <cmath>

inline bool sameKinds(const Json& a, const Json& b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameKinds(*i, *j))
                return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameKinds(a[i], b[i]))
                return false;
    }
    return a == b || (a.is_number_float() && std::isnan(a.get<double>()));
}
