#pragma once
// Whole-file reads and writes for tests that set up or check files on disk.
#include <QByteArray>
#include <QString>

#include <functional>

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` to `path`, making its folder first; the test fails when the file cannot be
// opened.
void writeFile(const QString& path, const QByteArray& bytes);

// A QTemporaryDir template in memory (/dev/shm) where the system offers one, else empty (the
// system's temporary folder): for tests of tens of thousands of small files, which on a disk
// that other programs write to take minutes.
QString inMemoryTemporaryDir(const QString& name);

// While it lives, writes past `bytes` in any file fail (EFBIG), as they do on a full disk.
class FileSizeBound {
public:
    explicit FileSizeBound(qint64 bytes);
    ~FileSizeBound();
    FileSizeBound(const FileSizeBound&) = delete;
    FileSizeBound& operator=(const FileSizeBound&) = delete;

private:
    qint64 m_kept = -1;
};

// While it lives, the calling thread is refused what file modes refuse (a folder without write
// permission, a file without read permission), also when the tests run as root: the rights to
// pass over file modes leave the thread's effective set and come back at the end.
class FileModesApply {
public:
    FileModesApply();
    ~FileModesApply();
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    quint32 m_kept = 0;
};

// Runs the case `childCase` of this test program in a fresh process, handed `dataFolder`: in
// it, from boundWritesHere() on, the first write past `bytes` in any file ends the process
// (SIGXFSZ), as a program killed inside its write. True when the child ended that way; the files
// it wrote stay for the caller to look at. A fresh process, not a fork of this one: a fork keeps
// every lock another thread held at that moment, locked for good.
bool killedInsideWrite(qint64 bytes, const QString& childCase, const QString& dataFolder);
// In the case run by killedInsideWrite: the data folder it was handed; empty when the case runs
// on its own, with nothing to do.
QString killedInsideWriteFolder();
// In that case, just before the write: the bound starts here.
void boundWritesHere();
