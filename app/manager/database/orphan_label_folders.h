#pragma once
// Label folders of the local library without a record, as a save or a restore ended between
// writing the files and the record leaves them (the program killed), or as a user copies them
// in by hand: adopted when their template.json reads as a label, so the work survives; moved
// aside into the recovered folder when it does not, so no file of the user's is lost; removed
// only when empty.
#include "manager/database/box/hive_result.h"

#include <QString>

#include <functional>
#include <optional>

class HiveManager;

struct OrphanLabelFolders {
    int adopted = 0;
    int recovered = 0;  // moved into the recovered folder
    int removed = 0;    // empty
};

// Where folders that cannot be read as labels are moved: "Recovered" beside the library
// folder `localRoot`.
QString recoveredLabelFolder(const QString& localRoot);

// Looks at every folder under `localRoot` named like a label folder; others stay untouched.
OrphanLabelFolders settleOrphanLabelFolders(HiveManager& db, const QString& localRoot);

// Opens the database under `dataFolder` (every box, before anything reads local data) and
// settles the label folders under `templateRoot`; `beforeSettling` runs in between, for work
// cut off in an earlier run that knows its own folders. Nothing when the folder cannot be used
// (read only, the disk full, a database file too large, held by another program); `failed` then
// hears why.
std::optional<OrphanLabelFolders> openLocalStore(HiveManager& db, const QString& dataFolder, const QString& templateRoot,
                                                 const std::function<void(const hive::HiveError& why)>& failed,
                                                 const std::function<void()>& beforeSettling = {});
