/*
 * Reads and writes whole files, and puts a test under file limits it would not meet by itself: a
 * cap on file size, file modes that bind root too, and death inside a write. The two guard classes
 * keep the earlier state in m_kept and put it back when destroyed. For the killed write, the
 * parent starts this same program again with the folder and the bound in two environment
 * variables, which the child reads through killedInsideWriteFolder() and boundWritesHere().
 */
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QString inMemoryTemporaryDir(const QString& name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX") : QString();
}

FileSizeBound::FileSizeBound(qint64 bytes)
{
    // The signal would end the process at the first refused write.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_kept = qint64(limit.rlim_cur);
    // Only the soft limit moves. The hard limit stays as it was, so the destructor can raise the
    // soft one again without privilege.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeBound::~FileSizeBound()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_kept);
    setrlimit(RLIMIT_FSIZE, &limit);
}

namespace {

constexpr quint32 kFileModeRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The effective set's first word after `change`; the change applies to this thread only.
quint32 changeEffective(const std::function<quint32(quint32)>& change)
{
    // Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return 0;
    const quint32 before = data[0].effective;
    // The permitted set is left alone, which is what allows a right dropped here to be taken up
    // again later.
    data[0].effective = change(before);
    if (data[0].effective != before)
        EXPECT_EQ(syscall(SYS_capset, &header, data), 0) << std::strerror(errno);
    return before;
}

} // namespace

FileModesApply::FileModesApply()
{
    // Keeps just those of the two rights the thread really had. With neither, m_kept is 0 and the
    // destructor changes nothing.
    m_kept = changeEffective([](quint32 effective) { return effective & ~kFileModeRights; }) & kFileModeRights;
}

FileModesApply::~FileModesApply()
{
    changeEffective([this](quint32 effective) { return effective | m_kept; });
}

namespace {

const char* const kFolderVariable = "QV_KILLED_WRITE_FOLDER";
const char* const kBytesVariable = "QV_KILLED_WRITE_BYTES";

} // namespace

bool killedInsideWrite(qint64 bytes, const QString& childCase, const QString& dataFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), dataFolder);
    environment.insert(QString::fromLatin1(kBytesVariable), QString::number(bytes));
    // The child's results are not this run's.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    std::string program = QCoreApplication::applicationFilePath().toStdString();
    std::string filter = "--gtest_filter=" + childCase.toStdString();
    std::vector<char*> arguments{program.data(), filter.data(), nullptr};
    std::vector<std::string> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toStdString());
    // Pointers are taken only once `entries` is complete: a growing vector moves its strings, and
    // a short string holds its characters inside itself.
    std::vector<char*> entryPointers;
    for (std::string& entry : entries)
        entryPointers.push_back(entry.data());
    entryPointers.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), entryPointers.data()) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that exits by itself, with its case passed or failed, gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

QString killedInsideWriteFolder()
{
    return qEnvironmentVariable(kFolderVariable);
}

void boundWritesHere()
{
    // An ignored signal stays ignored in a spawned program, and the write would then fail with
    // EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_DFL);
    // SIGXFSZ dumps core by default; a zero limit keeps that file from being written.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(qEnvironmentVariable(kBytesVariable).toLongLong());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
}
