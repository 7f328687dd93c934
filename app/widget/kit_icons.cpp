/*
 * Draws the simple line icons directly and all other pictures from asset files, resolved by name.
 * A name goes through assetFile() to a path, assetSize() gives its proportions, and cachedImage()
 * renders it for a given pixel size and colour or returns the stored picture. Painting, images,
 * pixmaps and QIcon all end in that one cache. The caches sit in a single store behind one mutex,
 * which is taken for short lookups and inserts and released before calling another function that
 * locks it.
 */
#include "widget/kit_icons.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace kit {

namespace {

// The half extents are 30% of the width along the open side and 18% of the height towards the tip.
// In a 20 by 20 box, Down runs from (-6, -3.6) over (0, 3.6) to (6, -3.6) around the centre. Left
// and Right swap the two axes.
QPolygonF chevronPoints(const QRectF& b, IconDirection d)
{
    const QPointF c = b.center();
    const qreal w = b.width() * 0.3, h = b.height() * 0.18;
    switch (d) {
    case IconDirection::Up:
        return {c + QPointF(-w, h), c + QPointF(0, -h), c + QPointF(w, h)};
    case IconDirection::Down:
        return {c + QPointF(-w, -h), c + QPointF(0, h), c + QPointF(w, -h)};
    case IconDirection::Left:
        return {c + QPointF(h, -w), c + QPointF(-h, 0), c + QPointF(h, w)};
    case IconDirection::Right:
        return {c + QPointF(-h, -w), c + QPointF(h, 0), c + QPointF(-h, w)};
    }
    return {};
}

QPen roundPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void paintChevron(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chevronPoints(box, direction));
    p.restore();
}

void paintDropArrow(QPainter& p, const QRectF& box, IconDirection direction, const QColor& color)
{
    // The toolkit's drop-down arrow: a triangle half as wide as its box.
    const QPointF c = box.center();
    // The shorter side sets the scale, so the arrow keeps its shape in an oblong box: 24 by 16
    // gives a triangle 8 wide and 4 high.
    const qreal s = std::min(box.width(), box.height());
    const qreal w = s * 0.25, h = s * 0.125;
    QPolygonF tri;
    switch (direction) {
    case IconDirection::Down:
        tri = {c + QPointF(-w, -h), c + QPointF(w, -h), c + QPointF(0, h)};
        break;
    case IconDirection::Up:
        tri = {c + QPointF(-w, h), c + QPointF(w, h), c + QPointF(0, -h)};
        break;
    case IconDirection::Left:
        tri = {c + QPointF(h, -w), c + QPointF(h, w), c + QPointF(-h, 0)};
        break;
    case IconDirection::Right:
        tri = {c + QPointF(-h, -w), c + QPointF(-h, w), c + QPointF(h, 0)};
        break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An outline would make the triangle larger than its computed points.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
    p.restore();
}

void paintCheckMark(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    // In a 20 by 20 box the stroke starts at (2.4, 10), turns at about (8.2, 16) and ends at
    // (17.6, 4).
    const QRectF b = box.adjusted(box.width() * 0.12, box.height() * 0.2, -box.width() * 0.12, -box.height() * 0.2);
    p.drawPolyline(QPolygonF({QPointF(b.left(), b.center().y()), QPointF(b.left() + b.width() * 0.38, b.bottom()),
                              QPointF(b.right(), b.top())}));
    p.restore();
}

void paintCross(QPainter& p, const QRectF& box, const QColor& color, qreal strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(color, strokeWidth));
    // Insets of 28% on each side leave the middle 44% of the box for the cross.
    const QRectF b = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28);
    p.drawLine(b.topLeft(), b.bottomRight());
    p.drawLine(b.topRight(), b.bottomLeft());
    p.restore();
}

// The zero-height line controls remove the arrow buttons, and the transparent page areas leave
// only the handle visible.
QString thinScrollBarStyle()
{
    return QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; }"
                          "QScrollBar::handle:vertical { background: #C8C8C8; border-radius: 3px; min-height: 24px; }"
                          "QScrollBar::handle:vertical:hover { background: #A8A8A8; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}

namespace {

// Empty until setAssetRoot() names a folder; assetFolders() then uses that folder alone.
QString& assetRoot()
{
    static QString root;
    return root;
}

// The mutex guards every container here and is not recursive: a function that holds it must not
// call another one that locks it, or the thread blocks itself.
struct AssetStore {
    QMutex mutex;
    QHash<QString, QString> files;      // asset name → file ("" when there is none)
    QHash<QString, QByteArray> svgs;    // file → SVG text
    QHash<QString, QImage> images;      // drawn pictures by file, pixel size and colour
    QHash<QString, QSizeF> sizes;       // asset name → its own size, read once: icons ask at every paint
    QStringList missing;
};

AssetStore& store()
{
    static AssetStore s;
    return s;
}

QStringList assetFolders()
{
    if (!assetRoot().isEmpty())
        return {assetRoot()};
    // Without a set root, the "data" folder beside the program is searched before the program's
    // own folder.
    const QDir appDir(QCoreApplication::applicationDirPath());
    return {appDir.filePath(QStringLiteral("data")), appDir.path()};
}

bool isSvg(const QString& file)
{
    return file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QByteArray svgText(const QString& file)
{
    AssetStore& s = store();
    const QMutexLocker lock(&s.mutex);
    auto it = s.svgs.find(file);
    if (it == s.svgs.end()) {
        // The file is read with the lock held, so threads asking together read it once. A file
        // that cannot be opened is stored as empty text and not tried again.
        QFile f(file);
        it = s.svgs.insert(file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return *it;
}

// The SVG with its tint colour put in; pictures without one come back as they are.
QByteArray tinted(const QString& file, const QColor& color)
{
    // This is a copy, so the stored text keeps its placeholder for the next colour.
    QByteArray svg = svgText(file);
    // The name carries no alpha; renderImage() applies that as the painter's opacity instead.
    if (svg.contains("currentColor"))
        svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    return svg;
}

QImage renderImage(const QString& file, QSize pixels, const QColor& color)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isSvg(file)) {
        QSvgRenderer renderer(tinted(file, color));
        if (!renderer.isValid())
            return {};
        // Keeps the picture's proportions when rounding up to whole pixels has changed those of
        // the target slightly.
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        p.setOpacity(color.alphaF());
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else {
        QImage raster(file);
        if (raster.isNull())
            return {};
        // A raster picture is fitted and centred, and ignores the colour: 100 by 50 pixels in a 40
        // by 40 image becomes 40 by 20 at (0, 10).
        const QSize fitted = raster.size().scaled(pixels, Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2), fitted), raster);
    }
    return image;
}

// Images rather than pixmaps: labels are also drawn on the printing threads.
QImage cachedImage(const QString& file, QSizeF size, const QColor& color, qreal dpr)
{
    constexpr int kMaxCached = 600;
    // A deep zoom draws the picture no finer than this many pixels a side.
    constexpr qreal kMaxSide = 4096;
    // Lowers the ratio until the longer side fits the limit: 2048 by 1024 at ratio 4 is drawn at
    // ratio 2, as 4096 by 2048 pixels. The inner maximum keeps a zero size from dividing by zero.
    dpr = std::min(dpr, kMaxSide / std::max<qreal>(1, std::max(size.width(), size.height())));
    // Rounds up and keeps at least one pixel a side, so a tiny picture still gets an image.
    const QSize pixels(std::max(1, int(std::ceil(size.width() * dpr))), std::max(1, int(std::ceil(size.height() * dpr))));
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(file).arg(pixels.width()).arg(pixels.height()).arg(color.rgba());
    AssetStore& s = store();
    {
        // The lock ends with this block because renderImage() reaches svgText(), which takes it
        // again. Two threads may therefore render the same picture at once, and the later insert
        // replaces the earlier one.
        const QMutexLocker lock(&s.mutex);
        if (const auto it = s.images.constFind(key); it != s.images.constEnd())
            return *it;
    }
    QImage image = renderImage(file, pixels, color);
    // A failed rendering is not stored, so the next request tries again.
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(dpr);
    const QMutexLocker lock(&s.mutex);
    // A full cache is emptied at once instead of entry by entry. Images already handed out stay
    // valid, as QImage shares its data by reference count.
    if (s.images.size() >= kMaxCached)
        s.images.clear();
    s.images.insert(key, image);
    return image;
}

QPixmap renderPixmap(const QString& file, QSizeF size, const QColor& color, qreal dpr)
{
    const QImage image = cachedImage(file, size, color, dpr);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// Draws an asset for QIcon in the colour of each mode.
class AssetIconEngine : public QIconEngine {
public:
    // Holds just the name, so the file and colour are looked up at each paint or pixmap request.
    explicit AssetIconEngine(QString name) : m_name(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        paintAsset(*painter, QRectF(rect), m_name, colorOf(mode));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QString file = assetFile(m_name);
        // The size is taken as device pixels, hence the ratio of 1.
        return file.isEmpty() ? QPixmap() : renderPixmap(file, QSizeF(size), colorOf(mode), 1);
    }
    QIconEngine* clone() const override { return new AssetIconEngine(m_name); }
    QString key() const override { return QStringLiteral("kit-asset"); }
    bool isNull() override { return assetFile(m_name).isEmpty(); }

private:
    static QColor colorOf(QIcon::Mode mode)
    {
        switch (mode) {
        case QIcon::Disabled: return iconColor(IconState::disabled);
        case QIcon::Active: return iconColor(IconState::hover);
        case QIcon::Selected: return iconColor(IconState::selected);
        case QIcon::Normal: break;
        }
        return iconColor(IconState::normal);
    }
    QString m_name;
};

} // namespace

QColor iconColor(IconState state)
{
    switch (state) {
    case IconState::hover:
    case IconState::selected: return QColor::fromRgba(kThemeColor);
    case IconState::pressed: return QColor::fromRgba(menuEndColor);
    case IconState::disabled: return QColor::fromRgba(kGrayTextColor);
    case IconState::normal: break;
    }
    return QColor::fromRgba(kBlackColor282828);
}

void setAssetRoot(const QString& folder)
{
    assetRoot() = folder;
    AssetStore& s = store();
    const QMutexLocker lock(&s.mutex);
    // Earlier answers, including "not found", belong to the old folder, so names must be looked up
    // again.
    s.files.clear();
    s.missing.clear();
}

// Returns the path for a name, or an empty string when there is none. Both outcomes are
// remembered, so the disk is searched again only after setAssetRoot(). The check for ".." also
// turns away a harmless-looking name such as "a..b.png".
QString assetFile(const QString& name)
{
    // Assets live under the asset folder; anything else is no asset.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1String("..")))
        return {};
    AssetStore& s = store();
    {
        const QMutexLocker lock(&s.mutex);
        if (const auto it = s.files.constFind(name); it != s.files.constEnd())
            return *it;
    }
    // "copy@2x.png" and "copy.png" are both drawn from "copy.svg".
    static const QRegularExpression suffix(QStringLiteral("(@[0-9]+x)?\\.(png|jpe?g)$"), QRegularExpression::CaseInsensitiveOption);
    QString svgName = name;
    svgName.replace(suffix, QStringLiteral(".svg"));
    QString found;
    for (const QString& folder : assetFolders()) {
        const QDir dir(folder);
        // The SVG wins within a folder, but the folder order counts first: a PNG in the first
        // folder beats an SVG in the second.
        for (const QString& candidate : {dir.filePath(svgName), dir.filePath(name)}) {
            if (QFileInfo(candidate).isFile()) {
                found = candidate;
                break;
            }
        }
        if (!found.isEmpty())
            break;
    }
    const QMutexLocker lock(&s.mutex);
    s.files.insert(name, found);
    // The search ran without the lock, so two threads may arrive here with the same name; the
    // check lists and logs it once.
    if (found.isEmpty() && !s.missing.contains(name)) {
        s.missing.append(name);
        llog().w(QStringLiteral("no picture for ") + name);
    }
    return found;
}

QStringList missingAssets()
{
    AssetStore& s = store();
    const QMutexLocker lock(&s.mutex);
    return s.missing;
}

namespace {

QSizeF readAssetSize(const QString& name, const QString& file)
{
    // An SVG gives its own default size and is not divided, even when the asset name says "@2x".
    if (isSvg(file))
        return QSvgRenderer(svgText(file)).defaultSize();
    const QImageReader reader(file);
    QSizeF size = reader.size();
    // A raster "@2x" picture is twice as many pixels as it is shown.
    static const QRegularExpression scale(QStringLiteral("@([0-9]+)x\\."));
    if (const auto m = scale.match(name); m.hasMatch() && m.captured(1).toInt() > 0)
        size /= m.captured(1).toInt();
    return size;
}

} // namespace

QSizeF assetSize(const QString& name)
{
    // Must come before the lock below, since assetFile() takes the same mutex.
    const QString file = assetFile(name);
    if (file.isEmpty())
        return {};
    AssetStore& s = store();
    {
        const QMutexLocker lock(&s.mutex);
        if (const auto it = s.sizes.constFind(name); it != s.sizes.constEnd())
            return *it;
    }
    const QSizeF size = readAssetSize(name, file);
    const QMutexLocker lock(&s.mutex);
    s.sizes.insert(name, size);
    return size;
}

void paintAsset(QPainter& p, const QRectF& box, const QString& name, std::optional<QColor> tint)
{
    const QString file = assetFile(name);
    if (file.isEmpty() || box.isEmpty())
        return;
    // Drawn at the device's pixels under the painter's own scaling, so that it stays sharp.
    const QTransform t = p.worldTransform();
    // The square root of the determinant is the mean scale of the transform: doubling both axes
    // gives 2, and a pure rotation gives 1. The lower bound keeps the ratio positive when the
    // transform collapses to nothing.
    const qreal scale = std::max<qreal>(1e-3, std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21())));
    const qreal dpr = (p.device() ? p.device()->devicePixelRatioF() : 1) * scale;
    QSizeF fitted = assetSize(name);
    if (fitted.isEmpty())
        return;
    // A 24 by 12 picture in a 16 by 16 box becomes 16 by 8, and is centred below with 4 units free
    // above and under it.
    fitted.scale(box.size(), Qt::KeepAspectRatio);
    const QImage image = cachedImage(file, fitted, tint.value_or(iconColor(IconState::normal)), dpr);
    if (image.isNull())
        return;
    const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole image is mapped onto the target, so its pixel count affects sharpness but not the
    // drawn size.
    p.drawImage(target, image, QRectF(image.rect()));
    p.restore();
}

QImage assetImage(const QString& name, QSizeF size, std::optional<QColor> tint, qreal dpr)
{
    const QString file = assetFile(name);
    if (file.isEmpty())
        return {};
    const QSizeF own = assetSize(name);
    if (own.isEmpty())
        return {};
    // A missing side follows from the picture's proportions: with an own size of 24 by 12, a
    // request of 0 by 24 becomes 48 by 24. With both sides missing the own size is used.
    if (size.width() <= 0 && size.height() <= 0)
        size = own;
    else if (size.width() <= 0)
        size.setWidth(size.height() * own.width() / own.height());
    else if (size.height() <= 0)
        size.setHeight(size.width() * own.height() / own.width());
    return cachedImage(file, size, tint.value_or(iconColor(IconState::normal)), std::max<qreal>(dpr, 1e-3));
}

QPixmap assetPixmap(const QString& name, QSizeF size, std::optional<QColor> tint, qreal dpr)
{
    // A ratio of zero or less asks for the application's ratio, or 1 while no application object
    // exists.
    if (dpr <= 0)
        dpr = qApp ? qApp->devicePixelRatio() : 1;
    const QImage image = assetImage(name, size, tint, dpr);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon assetIcon(const QString& name)
{
    // QIcon takes ownership of the engine, so it is not deleted here.
    return QIcon(new AssetIconEngine(name));
}

} // namespace kit
