#pragma once
// For page tests: the program's data and cache folders in a temporary folder that lasts as long
// as the test program, with a fresh database opened there.
#include "manager/database/hive_manager.h"
#include "tool/file/file_tool.h"

#include <QTemporaryDir>

// False when the database cannot be opened.
inline bool useTemporaryProgramFolders()
{
    static QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    fileTool().configDirectory();
    return hiveDB().initDB(dir.filePath(QStringLiteral("db"))).ok();
}
