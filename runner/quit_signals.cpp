#include "runner/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace runner {
namespace {

// The self-pipe: the handler writes the signal number, the event loop reads it.
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;

void onQuitSignal(int signal)
{
    g_received = signal;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

bool QuitSignals::install()
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted calls; the handler gives way to the default after its first call.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    bool installed = true;
    for (int signal : kSignals)
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    if (g_pipe[0] < 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onSignal);
}

QuitSignals::~QuitSignals() = default;

int QuitSignals::received()
{
    return g_received;
}

void QuitSignals::onSignal()
{
    unsigned char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

} // namespace runner
