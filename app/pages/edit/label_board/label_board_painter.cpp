#include "pages/edit/label_board/label_board_painter.h"

#include "pages/edit/label_board/label_board_limits.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_template_tool.h"
#include "pages/edit/widget/board_widget/draw_potint_painter.h"
#include "pages/edit/widget/board_widget/line_draw_painter.h"
#include "pages/edit/widget/public_widget/image_tiled.h"
#include "tool/file/file_tool_ex.h"
#include "tool/image/image_tool.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kPrintableOutline = 0xB0DDDDDD;

// Decoded local pictures by path, within the image tools' limits; a path that is no picture
// stays null and is not drawn.
QImage localPicture(const QString& path)
{
    static QCache<QString, QImage> cache(64);
    if (QImage* kept = cache.object(path))
        return *kept;
    QImage image;
    if (const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, ImageTool::kMaxFileBytes); file.ok())
        image = ImageTool::decodeImage(file.bytes);
    cache.insert(path, new QImage(image));
    return image;
}

QImage picture(const LabelBoardScene& scene, const QString& source)
{
    if (source.startsWith(QLatin1String("http")))
        return scene.webPictures.value(source);
    return localPicture(source);
}

} // namespace

int quarterTurns(double rotation)
{
    return int(EditTemplateTool::getRotationSize(QSizeF(), rotation).at(2));
}

void LabelBoardPainter::paint(QPainter& painter, const LabelBoardScene& scene, Mode mode, ElementPictureCache* cache,
                              double deviceScale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paintBackground(painter, scene, mode);
    if (mode == Mode::Preview) {
        // Elements stay inside the label, as printed; a preview board shows only what its
        // printer can print.
        QPainterPath clip;
        clip.addRoundedRect(scene.labelRect, kLabelRadius(), kLabelRadius());
        if (scene.clipToPrintableArea && !scene.printableArea.isEmpty()) {
            QPainterPath printable;
            printable.addRoundedRect(scene.printableArea.translated(scene.labelRect.topLeft()), kLabelRadius(),
                                     kLabelRadius());
            clip = clip.intersected(printable);
        }
        painter.setClipPath(clip, Qt::IntersectClip);
    }
    paintCover(painter, scene);
    paintElements(painter, scene, mode, cache, deviceScale);
    painter.restore();
    if (mode == Mode::Edit)
        paintOverlays(painter, scene);
}

void LabelBoardPainter::paintBackground(QPainter& painter, const LabelBoardScene& scene, Mode mode)
{
    const QRectF& label = scene.labelRect;
    const double radius = kLabelRadius();
    const double z = scene.zoom > 0 ? scene.zoom : 1;
    QPainterPath shape;
    shape.addRoundedRect(label, radius, radius);
    if (!scene.bgImage.isEmpty() && scene.coverImage.isEmpty()) {
        // The background picture fills the unturned label and turns with it.
        const QImage bg = picture(scene, scene.bgImage);
        if (!bg.isNull()) {
            const int turns = quarterTurns(scene.labelRotation);
            const QSizeF unturned = turns % 2 ? label.size().transposed() : label.size();
            painter.save();
            painter.translate(label.center());
            painter.rotate(90.0 * turns);
            painter.drawImage(QRectF(QPointF(-unturned.width() / 2, -unturned.height() / 2), unturned), bg);
            painter.restore();
        }
    } else if (scene.bgImage.isEmpty() && scene.coverImage.isEmpty()) {
        painter.fillPath(shape, Qt::white);
    }
    if (mode == Mode::Edit && scene.showPrintableArea && !scene.printableArea.isEmpty()) {
        const QRectF area = scene.printableArea.translated(label.topLeft());
        painter.setPen(QPen(QColor::fromRgba(kPrintableOutline), 1 / z));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, radius, radius);
    }
}

void LabelBoardPainter::paintCover(QPainter& painter, const LabelBoardScene& scene)
{
    const QRectF& label = scene.labelRect;
    if (!scene.coverImage.isEmpty()) {
        const QImage cover = picture(scene, scene.coverImage);
        if (!cover.isNull()) {
            painter.save();
            painter.setClipRect(label, Qt::IntersectClip);
            if (scene.coverImage.startsWith(QLatin1String("http"))) {
                painter.drawImage(label, cover);
            } else {
                const QSizeF fitted = cover.size().toSizeF().scaled(label.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(label.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), cover);
            }
            painter.restore();
        }
    }
}

void LabelBoardPainter::paintElements(QPainter& painter, const LabelBoardScene& scene, Mode mode,
                                      ElementPictureCache* cache, double deviceScale)
{
    QRectF visible = painter.clipBoundingRect();
    // Widened by the device pixel that an element's kept picture reaches past its frame.
    if (visible.isValid()) {
        const double pixel = 1 / std::max(deviceScale, 1e-6);
        visible.adjust(-pixel, -pixel, pixel, pixel);
    }
    const QTransform base = painter.transform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qsizetype count = std::min(scene.elements.size(), LabelBoardLimits::kMaxElements);
    for (qsizetype i = 0; i < count; ++i) {
        const auto& element = scene.elements[i];
        if (!element)
            continue;
        // A frame of NaN or far off the board would make the painter's own arithmetic overflow.
        if (!LabelBoardLimits::drawable(element->frame()))
            continue;
        const QRectF frame = LabelBoardLimits::drawnPart(element->frame());
        if (visible.isValid() && !visible.intersects(frame))
            continue;
        if (mode == Mode::Edit && scene.spreadsheetMarks.contains(element->tag())) {
            painter.save();
            painter.translate(frame.topLeft());
            ImageTiled(frame.width(), frame.height()).paint(painter);
            painter.restore();
        }
        const int turns = quarterTurns(element->rotation());
        const QSizeF unturned = turns % 2 ? frame.size().transposed() : frame.size();
        QTransform placed = base;
        placed.translate(frame.center().x(), frame.center().y());
        placed.rotate(90.0 * turns);
        placed.translate(-unturned.width() / 2, -unturned.height() / 2);
        const QImage* kept = cache ? &cache->picture(*element, deviceScale) : nullptr;
        if (kept && !kept->isNull()) {
            // Kept at the device scale already: a copy, not a resampling. The picture is whole
            // device pixels, up to one more than the frame, and is copied at its own size: fitted
            // into the frame it would shrink by that pixel and lose a column or row of its
            // strokes. Only the transform changes, so the painter's state is not saved for each
            // of thousands of elements.
            painter.setTransform(placed);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(kept->size()) / deviceScale), *kept);
        } else {
            painter.save();
            painter.setTransform(placed);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            painter.setClipRect(QRectF(QPointF(0, 0), unturned), Qt::IntersectClip);
            element->paintContent(painter, unturned);
            painter.restore();
        }
    }
    painter.setTransform(base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (cache && !scene.partial)
        cache->dropUnused();
}

void LabelBoardPainter::paintOverlays(QPainter& painter, const LabelBoardScene& scene)
{
    const double z = scene.zoom > 0 ? scene.zoom : 1;
    const QRectF& label = scene.labelRect;
    if (scene.showGrid) {
        // 10 larger than the label and 5 up and left of it, so the first dot falls on its corner.
        painter.save();
        painter.translate(label.topLeft() - QPointF(5, 5));
        DrawPotintPainter(PotintModel{5.0, 8, 1}).paint(painter, label.size() + QSizeF(10, 10));
        painter.restore();
    }
    if (scene.rubberBand) {
        painter.save();
        painter.setPen(QPen(QColor::fromRgba(kThemeColor), 1 / z));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*scene.rubberBand);
        painter.restore();
    }
    // Over the elements rather than under them with the label's background: an element snapped
    // to the label's edge would hide the very part of the outline that shows the snap.
    if (scene.labelSnapped) {
        painter.save();
        painter.setPen(QPen(Qt::green, uiRatio(3) / z));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(label, kLabelRadius(), kLabelRadius());
        painter.restore();
    }
    LineDrawPainter(scene.guides, 1 / z).paint(painter, QSizeF(scene.boardSide, scene.boardSide));
}
