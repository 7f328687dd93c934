#pragma once
// The raw form of a generated message catalog: its locale name and its entries in key-list
// order. The runtime turns one into a message map the first time its language is needed.
#include <cstddef>
#include <span>

namespace intl {

struct CatalogEntry {
    const char16_t* key;
    const char16_t* text;  // a format message marks its values {0}, {1}, ...
    int valueCount;        // 0 for a simple message
};

struct CatalogSource {
    const char16_t* localeName;
    const CatalogEntry* entries;
    std::size_t count;
};

// Every generated catalog, one per language file.
std::span<const CatalogSource* const> allCatalogSources();

} // namespace intl
