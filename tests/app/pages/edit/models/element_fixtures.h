#pragma once
// Element JSON texts of every kind, as the makers write them, shared by the element tests, the
// all-kinds label test, the benchmark and the fuzz seed corpus.
#include <QString>

#include <vector>

struct ElementFixture {
    const char* name;
    int type;               // the wrapper's kind value
    const char* makerJson;  // what the maker writes
    std::vector<const char*> requiredKeys;
};

const std::vector<ElementFixture>& elementFixtures();

// A label document whose ribbonData holds one element of every kind.
QString labelWithEveryKind();
// A label document with `count` elements, cycling through the kinds.
QString labelWithElements(int count);
