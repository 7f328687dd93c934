#pragma once
// Label folders of the local library without a record, as a save or a restore ended between
// writing the files and the record leaves them (the program killed): adopted when their
// template.json reads as a label, so the work survives; removed when nothing usable is in them.
#include <QString>

#include <functional>

class HiveManager;

struct OrphanLabelFolders {
    int adopted = 0;
    int removed = 0;
};

// Looks at every folder under `localRoot` named like a label folder; others stay untouched.
OrphanLabelFolders settleOrphanLabelFolders(HiveManager& db, const QString& localRoot);

// Opens the database under `dataFolder` (every box, before anything reads local data) and
// settles the label folders under `templateRoot`. False when the folder cannot be used (read
// only, the disk full, a database file too large); `failed` then hears the reason.
bool openLocalStore(HiveManager& db, const QString& dataFolder, const QString& templateRoot,
                    const std::function<void(const QString& reason)>& failed);
