#pragma once
// Turns an archive entry's name into a safe path relative to the unpack folder.
#include <QString>

struct ZipEntryPath {
    QString relativePath;  // '/'-separated, no "." or ".." parts
    bool isFolder = false;
    QString error;         // why the name is refused
    bool ok() const { return error.isEmpty(); }
};

// Accepts '/' and '\' as separators and drops one leading separator (our own archives start
// every name with one). Refuses empty, absolute and drive-letter names and any ".." part.
ZipEntryPath zipEntryPath(const QString& entryName);
