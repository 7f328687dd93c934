/*
 * Gives the box tests a temporary folder to open boxes in and a child process driven through two
 * pipes. The fixture reads and writes raw files in the same folder its boxes use, so a test can
 * inspect or damage what was stored. The child takes its folder, box and mode as arguments, and
 * its output comes back through readLine. It ends when its input closes or it is killed, and
 * finish then has to reap it.
 */
#include "box_test_support.h"

#include "manager/database/box/frame_codec.h"

#include <QFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace hive;

std::unique_ptr<Box> BoxFixture::open(const QString& name, DamagePolicy policy)
{
    auto box = Box::open(dir.path(), name, registry, policy);
    EXPECT_TRUE(box.ok()) << (box.ok() ? "" : box.error().message.toStdString());
    return box.ok() ? std::move(box.value()) : nullptr;
}

QByteArray BoxFixture::readFile(const QString& file) const
{
    QFile f(path(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BoxFixture::writeFile(const QString& file, const QByteArray& bytes) const
{
    QFile f(path(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray BoxFixture::frame(const HiveKey& key, const HiveValue* value)
{
    TypeRegistry registry;
    ByteWriter w;
    encodeFrame(w, key, value, registry);
    return w.bytes();
}

WriterProcess::WriterProcess(const QString& folder, const QString& box, const char* mode)
{
    int toChild[2];
    int fromChild[2];
    // On failure m_pid stays -1, which turns kill into a no-op and makes finish skip the wait.
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        return;
    const QByteArray folderArg = QFile::encodeName(folder);
    const QByteArray boxArg = box.toUtf8();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        const char* argv[] = {HIVE_BOX_WRITER, folderArg.constData(), boxArg.constData(), mode, nullptr};
        ::execv(HIVE_BOX_WRITER, const_cast<char**>(argv));
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
}

WriterProcess::~WriterProcess()
{
    if (m_pid > 0) {
        // Must come before finish: a child in "stream" mode does not read its input, so waiting
        // for it without a kill could block forever.
        kill();
        finish();
    }
    if (m_out >= 0)
        ::close(m_out);
}

QByteArray WriterProcess::readLine()
{
    while (!m_pending.contains('\n')) {
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0) {
            // At the end of output, an unfinished last line is handed out once; later calls return
            // empty.
            QByteArray rest = m_pending;
            m_pending.clear();
            return rest;
        }
        m_pending.append(buffer, n);
    }
    const qsizetype end = m_pending.indexOf('\n');
    QByteArray line = m_pending.left(end);
    m_pending.remove(0, end + 1);
    return line;
}

void WriterProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

int WriterProcess::finish()
{
    if (m_in >= 0)
        ::close(m_in);
    m_in = -1;
    int status = 0;
    if (m_pid > 0)
        ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // This is the raw waitpid status, to be read with WIFEXITED and the like; a repeated call
    // returns 0.
    return status;
}
