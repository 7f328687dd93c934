#pragma once
// The one key list every catalog is held to (app/l10n/catalogs/keys.txt), as the catalog tests
// read it: each key with the number of values its message takes.
#include <QString>

#include <vector>

struct KeyListEntry {
    QString key;
    int valueCount = 0;
};

std::vector<KeyListEntry> readKeyList();
