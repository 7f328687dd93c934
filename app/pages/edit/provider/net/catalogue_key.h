#pragma once
// The key of a frame or resource catalogue state: the label's localUUID (a panel) or a fresh
// identifier (a picker dialog), and the label's device.
#include <QHash>
#include <QString>

struct CatalogueKey {
    QString identifier;
    QString device;
    bool operator==(const CatalogueKey&) const = default;
};

struct CatalogueKeyHash {
    size_t operator()(const CatalogueKey& key) const { return qHashMulti(0, key.identifier, key.device); }
};
