#include "app/journeys/journey_app.h"

#include "common/tool/freed_memory.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/home/dialog/first_select_printer_dialog.h"
#include "pages/home/dialog/printer_model_cell.h"
#include "pages/home/home.h"
#include "pages/home/provider/package_version.h"
#include "startup/start_up.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Nothing listens on the discard port of the loopback address: requests fail at once.
const char* const kNoService = "http://127.0.0.1:9";

// The host hands the app its data folder, which holds the bundled assets.
QString assetFolder()
{
    return QStringLiteral(QV_APP_DIR);
}

void useFreshHome(const QString& home)
{
    // Every folder the program and the toolkit derive from the user's home, so that nothing of
    // this machine's user is read or written, and the single-instance name is this test's own.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
}

} // namespace

JourneyApp::JourneyApp(Options options)
    : m_clock(options.realClock ? nullptr : std::make_unique<FakeClock>())
{
    useFreshHome(m_home.path());
    // What the host's entry does before the start-up proper.
    keepFreedMemoryForReuse();
    RibbonViewModels::registerAll();
    // The start-up keeps a service client set up before it; the build's own address is never
    // reached from a test.
    NetService::init(options.serviceUrl.isEmpty() ? QString::fromLatin1(kNoService) : options.serviceUrl,
                     API::defHeaders(packageVersion()));
    setStartUpNotice([](QWidget*, const QString& text) { ADD_FAILURE() << "start-up notice: " << text.toStdString(); });

    if (options.beforeStart) {
        fileTool().configDirectory();
        options.beforeStart(fileTool().templateDirPath());
    }
    m_window = std::make_unique<QWidget>();
    m_window->resize(options.windowSize);
    m_started = startApplication(m_window.get(), {}, assetFolder()) == StartUp::started;
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    settle();
}

JourneyApp::~JourneyApp()
{
    m_window.reset();
    settle();
}

Home* JourneyApp::home() const
{
    return m_window->findChild<Home*>();
}

QString JourneyApp::dataFolder() const
{
    return fileTool().appDataSaveDirectoryPath();
}

void JourneyApp::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void JourneyApp::advance(qint64 ms)
{
    settle();
    if (m_clock) {
        m_clock->advance(ms);
    } else {
        QElapsedTimer spent;
        spent.start();
        while (spent.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(std::max<qint64>(1, ms - spent.elapsed())));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    settle();
}

bool JourneyApp::advanceUntil(const std::function<bool()>& done, qint64 stepMs, qint64 limitMs)
{
    settle();
    if (m_clock) {
        for (qint64 spent = 0; !done(); spent += stepMs) {
            if (spent >= limitMs)
                return false;
            advance(stepMs);
        }
        return true;
    }
    // On the real clock the condition is looked at after every turn of the event loop, so that
    // a time taken runs to the turn that met it.
    QElapsedTimer spent;
    spent.start();
    while (!done()) {
        if (spent.elapsed() >= limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool JourneyApp::chooseFirstPrinterModel(const QString& deviceName)
{
    // The home view opens the chooser a moment after it is shown.
    advance(FirstSelectPrinterCheck::kDelayMs + 100);
    auto* chooser = m_window->findChild<FirstSelectPrinterDialog*>();
    if (!chooser || !QTest::qWaitFor([chooser] { return !chooser->shownModels().isEmpty(); }, 10000))
        return false;
    for (PrinterModelCell* cell : chooser->findChildren<PrinterModelCell*>()) {
        if (cell->model().deviceName != deviceName)
            continue;
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        settle();
        QTest::mouseClick(chooser->okButton(), Qt::LeftButton, {}, chooser->okButton()->rect().center());
        advance(400);
        return m_window->findChild<FirstSelectPrinterDialog*>() == nullptr;
    }
    return false;
}

void JourneyApp::shot(const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        m_window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QStringList JourneyApp::shownTexts(const QString& part)
{
    QStringList texts;
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
        const QString text = QString(label->text()).remove(QChar(0x200B));
        if (label->isVisible() && text.contains(part))
            texts << text;
    }
    return texts;
}
