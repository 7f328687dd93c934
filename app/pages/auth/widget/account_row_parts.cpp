#include "pages/auth/widget/account_row_parts.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QHBoxLayout>
#include <QWidget>
#include <QPainter>

namespace AccountRowParts {
namespace
{

class ArrowView : public QWidget {
public:
    explicit ArrowView(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(qRound(uiRatio(12)), qRound(uiRatio(20)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintChevron(p, QRectF(rect()).adjusted(1, 3, -1, -3), kit::IconDirection::Right, QColor(0xFFC4C4C4), 2);
    }
};

// An asset picture, or a painted stand-in of the same meaning when the picture is missing.
class AssetIcon : public QWidget {
public:
    AssetIcon(const QString& path, QSize size, QWidget* parent)
        : QWidget(parent)
        , m_path(path)
        , m_picture(kit::assetPixmap(path))
    {
        setObjectName(path);
        setFixedSize(size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull()) {
            const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_picture);
            return;
        }
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QString name = m_path.section(QLatin1Char('/'), -1);
        if (name.startsWith(QLatin1String("notice")))
            kit::paintNotice(p, box, QColor(0xFFF5A623));
        else if (name.startsWith(QLatin1String("select")))
            kit::paintCheckMark(p, box, QColor::fromRgba(kThemeColor));
        else if (name.startsWith(QLatin1String("icon_")))
            paintBadge(p, box, name.mid(5, 1).toUpper());
        else if (name.startsWith(QLatin1String("copy")))
            paintCopy(p, box);
        else if (name.startsWith(QLatin1String("text_eidt")))
            paintEdit(p, box);
        else if (name.startsWith(QLatin1String("eye_")))
            paintEye(p, box, name.startsWith(QLatin1String("eye_hide")));
    }

private:
    // A provider's initial in a dark disc.
    static void paintBadge(QPainter& p, const QRectF& box, const QString& letter)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF333333));
        p.drawEllipse(box);
        QFont font = p.font();
        font.setPixelSize(qMax(6, int(box.height() * 0.55)));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, letter);
    }
    static void paintCopy(QPainter& p, const QRectF& box)
    {
        p.setPen(QPen(QColor(0xFF999999), 1.4));
        p.setBrush(Qt::NoBrush);
        const double side = box.width() * 0.65;
        p.drawRoundedRect(QRectF(box.left(), box.top(), side, side), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(box.right() - side, box.bottom() - side, side, side), 2, 2);
    }
    static void paintEdit(QPainter& p, const QRectF& box)
    {
        p.setPen(QPen(QColor(0xFF999999), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(box.left() + box.width() * 0.25, box.bottom() - box.height() * 0.25),
                   QPointF(box.right() - box.width() * 0.1, box.top() + box.height() * 0.1));
        p.drawLine(QPointF(box.left(), box.bottom()), QPointF(box.right(), box.bottom()));
    }

    static void paintEye(QPainter& p, const QRectF& box, bool crossed)
    {
        const QColor grey(0xFF999999);
        p.setPen(QPen(grey, 1.4));
        p.setBrush(Qt::NoBrush);
        const QRectF eye = box.adjusted(box.width() * 0.1, box.height() * 0.28, -box.width() * 0.1, -box.height() * 0.28);
        p.drawEllipse(eye);
        p.setBrush(grey);
        p.drawEllipse(eye.center(), eye.height() * 0.22, eye.height() * 0.22);
        if (crossed)
            p.drawLine(QPointF(box.left() + box.width() * 0.15, box.bottom() - box.height() * 0.15),
                       QPointF(box.right() - box.width() * 0.15, box.top() + box.height() * 0.15));
    }

    QString m_path;
    QPixmap m_picture;
};

} // namespace

QWidget* forwardArrow(QWidget* parent)
{
    return new ArrowView(parent);
}

QWidget* assetIcon(const QString& path, double width, double height, QWidget* parent)
{
    return new AssetIcon(path, QSize(qRound(uiRatio(width)), qRound(uiRatio(height))), parent);
}

QWidget* rightAligned(const QList<QWidget*>& views, double gap, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(uiRatio(gap)));
    layout->addStretch(1);
    for (QWidget* view : views)
        layout->addWidget(view, 0, Qt::AlignVCenter);
    return box;
}

} // namespace AccountRowParts
