/*
 * Turns the display's reported size and pixel ratio into the factors behind uiRatio(). The first
 * screenIns() call builds the one instance and reads the pixel ratio; displaySize() then has to
 * run before sizes are taken, because screenRatio stays 1.0 until it does. The instance and
 * factorUI() keep their first values, so a source installed later changes nothing.
 */
#include "manager/screen/screen_manage.h"

#include "common/log/console.h"
#include "common/log/llog.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace {

std::optional<ScreenManage::ScreenSource>& installedSource()
{
    static std::optional<ScreenManage::ScreenSource> source;
    return source;
}

ScreenManage::ScreenSource platformSource()
{
    return {
        [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->devicePixelRatio() : 1.0;
        },
        [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? QSizeF(screen->size()) : QSizeF(1920, 1080);
        },
    };
}

} // namespace

// The pixel ratio is read through m_source, as the parameter has been moved from by then; this
// relies on m_source being declared first.
ScreenManage::ScreenManage(ScreenSource source)
    : m_source(std::move(source))
    , m_devicePixelRatio(m_source.devicePixelRatio())
{
    llog().d(QStringLiteral("屏幕 Ratio %1  缩放:%2").arg(m_devicePixelRatio).arg(1.0 / m_devicePixelRatio));
}

void ScreenManage::displaySize()
{
    const QSizeF reported = m_source.primaryDisplayLogicalSize();
    m_displaySize = QSizeF(reported.width() * m_devicePixelRatio, reported.height() * m_devicePixelRatio);
    // A display reported as 1280 x 720 at pixel ratio 1.5 has 1920 x 1080 physical pixels, so the
    // ratio is 1280 * 1.5 / 1920 = 1.
    m_screenRatio = reported.width() * m_devicePixelRatio / 1920.0;
    consoleLine(QStringLiteral("_primaryDisplay  Size(%1, %2)  w:%3 x h:%4    | devicePixelRatio:%5 |  screenRatio:%6")
                    .arg(reported.width())
                    .arg(reported.height())
                    .arg(m_displaySize.width())
                    .arg(m_displaySize.height())
                    .arg(m_devicePixelRatio)
                    .arg(m_screenRatio));
}

double ScreenManage::scaleUIFactor() const
{
    consoleLine(QStringLiteral("scaleUIFactor: %1").arg(1.0 / m_devicePixelRatio));
    return 1.0 / m_devicePixelRatio;
}

ScreenManage& screenIns()
{
    static ScreenManage instance(installedSource() ? *installedSource() : platformSource());
    return instance;
}

void installScreenSource(ScreenManage::ScreenSource source)
{
    installedSource() = std::move(source);
}

double factorUI()
{
    static const double factor = screenIns().scaleUIFactor();
    return factor;
}

double uiRatio(double designValue)
{
    // At pixel ratio 1.5 and screenRatio 1, a design value of 300 becomes 300 / 1.5 * 1 = 200
    // logical pixels.
    return designValue * factorUI() * screenIns().screenRatio();
}

QSizeF uiRatio(QSizeF designSize)
{
    return QSizeF(uiRatio(designSize.width()), uiRatio(designSize.height()));
}

QPointF uiRatio(QPointF designOffset)
{
    return QPointF(uiRatio(designOffset.x()), uiRatio(designOffset.y()));
}
