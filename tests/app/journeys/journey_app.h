#pragma once
// The real program started as the host starts it, for tests that walk a user's whole road: a
// fresh home and data folder, the bundled assets, the fake clock (or, for the benchmarks of what
// a user waits for, the program's own clock), and the service at a loopback address (a fake
// service, or nothing listening), with the root view in a shown window.
#include "support/fake_clock.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

class Home;

class JourneyApp {
public:
    struct Options {
        QSize windowSize{1530, 920};
        // The service's base address; empty: a loopback port where nothing listens, so every
        // request fails at once, as on a machine without a network.
        QString serviceUrl;
        // Runs before the start-up with the program's library folder (made, still empty), for
        // files a user left there.
        std::function<void(const QString& libraryFolder)> beforeStart;
        // The program's own clock instead of the fake one: time passes as on the wall, and
        // advance() runs the event loop for that long.
        bool realClock = false;
    };

    explicit JourneyApp(Options options);
    JourneyApp() : JourneyApp(Options{}) {}
    ~JourneyApp();
    JourneyApp(const JourneyApp&) = delete;
    JourneyApp& operator=(const JourneyApp&) = delete;

    // False when the start-up did not reach the root view.
    bool started() const { return m_started; }
    QWidget& window() { return *m_window; }
    Home* home() const;
    // The fake clock; not there with Options::realClock.
    FakeClock& clock() { return *m_clock; }
    // The program's own data folder (library, print history, database) under the fresh home.
    QString dataFolder() const;
    QString homeFolder() const { return m_home.path(); }

    // Delivers posted events and deferred deletes, as the event loop would between two inputs.
    static void settle();
    // Moves the clock on and lets the program react.
    void advance(qint64 ms);
    // Moves the clock on by `stepMs` at a time (on the real clock: runs the event loop) until
    // `done` holds; false when it does not within `limitMs` of the clock.
    bool advanceUntil(const std::function<bool()>& done, qint64 stepMs, qint64 limitMs);
    // The first-run printer-model chooser: waits for it, taps the model's cell and confirms.
    // False when the chooser did not come or does not list that model.
    bool chooseFirstPrinterModel(const QString& deviceName);

    // The texts of the labels shown in the window that carry `part`, without the zero-width
    // spaces a toast may break a long path with.
    QStringList shownTexts(const QString& part);

    // Saves the window as <QV_SCREENSHOT_DIR>/<name>.png when that variable is set.
    void shot(const QString& name);

private:
    QTemporaryDir m_home;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<QWidget> m_window;
    bool m_started = false;
};
