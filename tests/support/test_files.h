#pragma once
// Whole-file reads and writes for tests that set up or check files on disk.
#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `bytes` to `path`, making its folder first; the test fails when the file cannot be
// opened.
void writeFile(const QString& path, const QByteArray& bytes);
