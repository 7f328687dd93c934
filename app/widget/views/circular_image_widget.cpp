/*
 * Picks one picture source on construction and draws the result clipped to an ellipse. The default
 * avatar and asset pictures are kept as a name and drawn from it on each paint, while file and
 * network pictures are kept as a pixmap. A failed load sets a flag that painting tests first, so
 * the replacement picture takes precedence over both.
 */
#include "widget/views/circular_image_widget.h"

#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"
#include "tool/file/file_tool_ex.h"
#include "tool/image/image_tool.h"
#include "widget/kit_icons.h"
#include "widget/network_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CircularImageWidget::CircularImageWidget(QString path, CircularImageArgs args, QWidget* parent)
    : QWidget(parent)
    , m_path(std::move(path))
    , m_args(std::move(args))
{
    setFixedSize(qRound(m_args.width.value_or(uiRatio(150))), qRound(m_args.height.value_or(uiRatio(150))));
    if (m_args.onTap)
        setCursor(Qt::PointingHandCursor);
    // The order matters: isFileImage counts only for a non-empty path without "http" in it.
    if (m_path.isEmpty()) {
        m_source = Source::DefaultAvatar;
        m_asset = kIsQuorventa ? QStringLiteral("assets/images/null_user_avatar@2x.png")
                               : QStringLiteral("assets/druma/images/null_user_avatar@2x.png");
    } else if (m_path.contains(QLatin1String("http"))) {
        m_source = Source::Network;
        m_loader = new NetworkImageLoader(this);
        // Until this callback runs there is neither a picture nor a failure, so only the border is
        // drawn. A null pixmap marks the failure.
        m_loader->load(m_path, [this](const QPixmap& pix) {
            m_picture = pix;
            m_failed = pix.isNull();
            update();
        });
    } else if (m_args.isFileImage) {
        m_source = Source::File;
        // A picture the user chose: decoded from its bytes, read only from a regular file.
        const QImage image = ImageTool::decodeImage(FileToolEX::readRegularFile(m_path, ImageTool::kMaxFileBytes).bytes);
        m_picture = QPixmap::fromImage(image);
        m_failed = m_picture.isNull();
    } else {
        m_source = Source::Asset;
        m_asset = m_path;
        m_failed = kit::assetFile(m_path).isEmpty();
    }
}

void CircularImageWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    QPainterPath circle;
    circle.addEllipse(r);
    p.save();
    p.setClipPath(circle);
    if (m_failed) {
        p.fillRect(rect(), QColor(0xFFF5F5F5));
        kit::paintAsset(p, r, QStringLiteral("assets/icons/null_image@2x.png"));
    } else if (!m_asset.isEmpty()) {
        kit::paintAsset(p, r, m_asset);
    } else if (!m_picture.isNull()) {
        // Scaled to cover the box.
        const QSize s = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // A 400 × 200 picture in a 150 box becomes 300 × 150 and starts at x = -75; the clip cuts
        // off the overhang.
        p.drawPixmap(QRect((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), m_picture);
    }
    // Dropping the clip here lets the border be drawn whole over the picture's edge.
    p.restore();
    const double border = uiRatio(1.5);
    p.setPen(QPen(QColor(kBoardColor), border));
    p.setBrush(Qt::NoBrush);
    // The pen straddles its path, so insetting by half its width keeps the stroke inside the
    // widget.
    p.drawEllipse(r.adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

void CircularImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even after the pointer has left the widget; letting go outside
    // therefore cancels the tap.
    if (rect().contains(event->position().toPoint()) && m_args.onTap)
        m_args.onTap();
}

CircularImageWidget* circularImageWidget(const QString& path, CircularImageArgs args, QWidget* parent)
{
    return new CircularImageWidget(path, std::move(args), parent);
}
