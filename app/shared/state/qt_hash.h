#pragma once
// A standard hasher over Qt's qHash, for family keys such as QString and the records.
#include <QHash>

#include <cstddef>

namespace state {

template <class T>
struct QtHash {
    size_t operator()(const T& value) const { return qHash(value); }
};

} // namespace state
