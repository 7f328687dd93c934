#pragma once
// Shared pieces of the box tests: a folder fixture, raw frame bytes, and a writer process
// started from the helper program and driven through pipes.
#include "manager/database/box/box.h"
#include "manager/database/box/type_registry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/types.h>

class BoxFixture : public ::testing::Test {
public:
    static QByteArray frame(const hive::HiveKey& key, const hive::HiveValue* value);

protected:
    std::unique_ptr<hive::Box> open(const QString& name = QStringLiteral("test"),
                                    hive::DamagePolicy policy = hive::DamagePolicy::Fail);
    QString path(const QString& file) const { return dir.path() + QLatin1Char('/') + file; }
    QByteArray readFile(const QString& file) const;
    void writeFile(const QString& file, const QByteArray& bytes) const;

    QTemporaryDir dir;
    hive::TypeRegistry registry;
};

// The helper program (box_writer_main.cpp) as a child process.
class WriterProcess {
public:
    // mode "hold": opens the box, says "open" and waits for its input to close;
    // mode "stream": opens the box and puts key i = i, saying i after each put, until killed.
    WriterProcess(const QString& folder, const QString& box, const char* mode);
    ~WriterProcess();
    // The next line the child wrote, or empty at its end.
    QByteArray readLine();
    void kill();
    // Closes the child's input and waits for it; its exit status.
    int finish();

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_pending;
};
