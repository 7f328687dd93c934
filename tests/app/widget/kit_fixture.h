#pragma once
// A main window with the overlay service installed, the fake clock and English texts, for kit
// tests.
#include "app/l10n/memory_key_value_store.h"
#include "l10n/app_lang.h"
#include "support/fake_clock.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class KitFixture : public ::testing::Test {
protected:
    KitFixture()
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        service = new OverlayService(window.get());
        setOverlayService(service);
        window->show();
        QApplication::setActiveWindow(window.get());
        appLangProvider().read()->changeLang(LangType::en);
    }
    ~KitFixture() override
    {
        setOverlayService(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeClock clock;
    std::unique_ptr<QWidget> window;
    OverlayService* service = nullptr;
};

// The language holder of kit tests keeps its choice in memory only.
inline const bool kKitLangInstalled = [] {
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    return true;
}();
