#pragma once
// Ends the program through its normal path when the session or the terminal asks it to:
// SIGTERM, SIGINT and SIGHUP quit the event loop instead of killing the process, so the app
// shuts down as on closing the window (boxes closed, output flushed).
#include <QObject>

class QSocketNotifier;

namespace runner {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Catches the three signals from now on; one that comes before the event loop runs is kept
    // and acted on once it does. A second signal of the same kind ends the process at once.
    // False when the handlers could not be installed.
    static bool install();

    // Quits the application's event loop on a caught signal; needs the application object.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // The signal that asked the program to end, or 0.
    static int received();

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace runner
