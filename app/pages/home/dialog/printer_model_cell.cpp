/*
 * Paints one printer model as a rounded card and passes the model to the callback on a left click.
 * The picture is taken from the loader's cache or fetched, with a placeholder drawn until it
 * arrives. The model and the selected mark are fixed at construction, so a new selection needs a
 * new cell.
 */
#include "pages/home/dialog/printer_model_cell.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"
#include "widget/network_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PrinterModelCell::PrinterModelCell(PrinterInfoModel model, bool selected,
                                   std::function<void(const PrinterInfoModel&)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    m_picture = NetworkImageLoader::cached(m_model.deviceImg);
    // Only addresses starting with "http", which includes https, are fetched; with any other
    // uncached value the placeholder stays.
    if (m_picture.isNull() && m_model.deviceImg.startsWith(QStringLiteral("http"))) {
        m_loader = new NetworkImageLoader(this);
        m_loader->load(m_model.deviceImg, [this](const QPixmap& picture) {
            if (picture.isNull())
                llog().d(QStringLiteral("printer model picture failed: ") + m_model.deviceImg);
            // A failed load stores a null picture, which paintEvent() draws as the placeholder.
            m_picture = picture;
            update();
        });
    }
}

void PrinterModelCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole border
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? QColor(kThemeColor) : QColor(0xFFDDDDDD), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, uiRatio(6), uiRatio(6));

    const QRectF pictureArea(box.left(), box.top(), box.width(), box.height() - uiRatio(40));
    QPainterPath top;
    top.addRoundedRect(pictureArea, uiRatio(8), uiRatio(8));
    p.fillPath(top, QColor(0xFFF5F5F5));
    const QRectF inner = pictureArea.adjusted(uiRatio(15), uiRatio(15), -uiRatio(15), -uiRatio(5));
    if (m_picture.isNull()) {
        kit::paintAsset(p, inner, QStringLiteral("assets/images/no_printer@2x.png"));
    } else {
        // The picture keeps its proportions and is centred: 200 by 100 in an area of 120 by 120
        // becomes 120 by 60.
        const QSizeF fitted = QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_picture, m_picture.rect());
    }
    if (m_selected) {
        const QRectF mark(uiRatio(10), uiRatio(10), uiRatio(15), uiRatio(15));
        kit::paintAsset(p, mark, kIsQuorventa ? QStringLiteral("assets/icons/select_check@2x.png")
                                              : QStringLiteral("assets/druma/icons/select_check@2x.png"));
    }
    QFont font = p.font();
    // Qt needs a pixel size above zero, so a very small screen ratio is held at 1.
    font.setPixelSize(std::max(1, int(uiRatio(13))));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), pictureArea.bottom(), box.width(), uiRatio(40)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("  ") + m_model.deviceName);
}

void PrinterModelCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap(m_model);
}
