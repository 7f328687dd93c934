#pragma once
// Hand-made zip archives for the tests of what reads them, and what the archives written hold.
#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a hand-made archive.
struct RawZipEntry {
    QByteArray name;
    QByteArray content;
    bool link = false;
    bool encrypted = true;
};

// Writes `entries` as they stand, names included; with a `password`, the entries marked
// encrypted are WinZip AES-256 (AE-2, as common zip tools write them) under it.
void writeRawArchive(const QString& path, const QList<RawZipEntry>& entries, const char* password = nullptr);

// True when the archive's directory marks any entry as encrypted.
bool anyEntryEncrypted(const QString& path);

// The 7z program on the PATH; empty where there is none.
QString sevenZip();
