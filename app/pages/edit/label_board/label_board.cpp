/*
 * Turns the state of a label's document, zoom and providers into a picture on the widget, and
 * turns pointer input back into board coordinates for the hooks. Watches and setters only store
 * values and ask for an update; the paint then gathers everything into one scene value and hands
 * it to the painter, and captures take the same scene to an image of their own. Drawing and
 * pointer handling share boardTransform, so what is drawn and what is hit agree. A press takes one
 * of two courses until its release: it belongs to a child frame, or it starts a tap or rubber band
 * on the empty board.
 */
#include "pages/edit/label_board/label_board.h"

#include "pages/edit/label_board/label_board_limits.h"

#include "common/log/llog.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/provider/edit_template_save_view_model.h"
#include "widget/network_image.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

// The elements a partial paint may touch, in layer order: those whose frame, widened by the
// device pixel a kept picture reaches past it, meets the region. Worked out once, not for each
// of the region's rectangles.
QList<std::shared_ptr<const LabelBoardElement>> elementsMeeting(const QList<std::shared_ptr<const LabelBoardElement>>& elements,
                                                                const QRegion& region, const QTransform& transform)
{
    QList<std::shared_ptr<const LabelBoardElement>> meeting;
    // The limit counts places in the full list, null entries included, as the painter counts them.
    // Applied after the filtering it would let a partial paint draw elements that a whole paint
    // leaves out.
    const qsizetype count = std::min(elements.size(), LabelBoardLimits::kMaxElements);
    for (qsizetype i = 0; i < count; ++i) {
        const auto& element = elements[i];
        // This has to come before the mapping: a NaN or huge coordinate has no meaningful
        // whole-pixel rectangle.
        if (!element || !LabelBoardLimits::drawable(element->frame()))
            continue;
        const QRect shown = transform.mapRect(LabelBoardLimits::drawnPart(element->frame())).toAlignedRect();
        if (region.intersects(shown.adjusted(-1, -1, 1, 1)))
            meeting.append(element);
    }
    return meeting;
}

} // namespace

// The identifier is read through m_document because the parameter has already been moved from by
// then; this relies on m_document being declared before m_localUUID in the class.
LabelBoard::LabelBoard(std::shared_ptr<EditTemplateViewModel> document, std::shared_ptr<EditorBoardZoom> zoom, Args args,
                       QWidget* parent)
    : QWidget(parent)
    , m_document(std::move(document))
    , m_zoom(std::move(zoom))
    , m_args(std::move(args))
    , m_localUUID(m_document->getLocalUUID())
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // The generic parameter lets one callback serve watches whose states have different types.
    const auto repaint = [this](const auto&) { update(); };
    // A changed document may name other web pictures, so they are sorted out before the repaint is
    // asked for.
    m_watches.push_back(m_document->watch([this](const TemplateModel&) {
        fetchWebPictures();
        update();
    }));
    m_watches.push_back(m_zoom->watch(repaint));
    m_watches.push_back(editTemplateSaveViewModelProvider().watch(repaint));
    // A preview does not watch the rubber band or the grid, since scene() leaves both out of a
    // preview.
    if (!m_args.isPreview) {
        m_watches.push_back(dragSelectBoradVMProvider().watch(repaint));
        m_gridWatch = editGridLabelShowProvider().watch(m_localUUID, repaint);
        setMouseTracking(bool(m_args.hooks.hoverAt));
    }
    fetchWebPictures();
}

// Keeps each wanted address in one place: arrived, pending or failed. Only an address in none of
// them is loaded, so a document that changes at every drag step starts no second load. A failed
// address is not tried again during this board's life. A picture that arrives after the label
// stopped using it is still stored, and goes at the next call.
void LabelBoard::fetchWebPictures()
{
    const TemplateModel document = m_document->getLastState();
    QSet<QString> wanted;
    for (const QString& source : {document.bg.isEmpty() ? QString() : document.bg.first(), document.bgColorImgStr})
        if (source.startsWith(QLatin1String("http")))
            wanted.insert(source);
    // Pictures the label no longer shows are let go.
    for (auto it = m_webPictures.begin(); it != m_webPictures.end();)
        it = wanted.contains(it.key()) ? std::next(it) : m_webPictures.erase(it);
    for (const QString& source : std::as_const(wanted)) {
        if (m_webPictures.contains(source) || m_webPending.contains(source) || m_webFailed.contains(source))
            continue;
        // Marked before the load starts, so that a callback that ran at once would still find the
        // mark to remove.
        m_webPending.insert(source);
        auto* loader = new NetworkImageLoader(this);
        loader->load(source, [this, loader, source](const QPixmap& picture) {
            m_webPending.remove(source);
            if (picture.isNull())
                m_webFailed.insert(source);
            else
                m_webPictures.insert(source, picture.toImage());
            // The callback is called by the loader itself, so the loader is deleted later from the
            // event loop and not under its own feet.
            loader->deleteLater();
            update();
        });
    }
}

void LabelBoard::setElements(QList<std::shared_ptr<const LabelBoardElement>> elements)
{
    m_elements = std::move(elements);
    update();
}

void LabelBoard::setGuides(QList<GuideSegments> guides, bool labelSnapped)
{
    // A drag sets them at every step, mostly as they were.
    if (guides == m_guides && labelSnapped == m_labelSnapped)
        return;
    // The label's outline runs round the whole label, so a change of it repaints everything.
    if (labelSnapped != m_labelSnapped) {
        update();
    } else {
        // Only along the guides that go and come.
        const QTransform transform = boardTransform();
        // A guide's box has no width of its own, so it is widened for the pen and its smoothing. A
        // vertical guide at view x 100.4 gives the pixel column 100, widened to columns 97 to 103.
        const auto along = [&](const std::optional<QLineF>& line) {
            if (line)
                update(transform.mapRect(QRectF(line->p1(), line->p2()).normalized()).toAlignedRect().adjusted(-3, -3, 3, 3));
        };
        // Both lists are walked before the new one is stored: the old places must be wiped and the
        // new ones drawn.
        for (const QList<GuideSegments>* list : {&m_guides, &guides})
            for (const GuideSegments& guide : *list) {
                along(guide.vertical);
                along(guide.horizontal);
            }
    }
    m_guides = std::move(guides);
    m_labelSnapped = labelSnapped;
}

void LabelBoard::setSpreadsheetMarks(QList<int> tags)
{
    // Two empty lists are equal without a compare: the toolkit's compare hands memcmp the null
    // storage of an empty list, which is undefined.
    if ((m_spreadsheetMarks.isEmpty() && tags.isEmpty()) || m_spreadsheetMarks == tags)
        return;
    m_spreadsheetMarks = std::move(tags);
    update();
}

void LabelBoard::setBoardPosition(const QPointF& position)
{
    if (m_position == position)
        return;
    m_position = position;
    update();
}

// Calls on a QTransform apply to a point in reverse order: the centre is moved to the origin, the
// board is scaled, then it is moved to its place. With side 400, zoom 2 and position (10, 20),
// board point (0, 0) lands at (-189.99, -179.99), while the centre (200, 200) lands at (210.01,
// 220.01) at any zoom.
QTransform LabelBoard::boardTransform() const
{
    const double side = m_document->getLabelBoradExpansionUISize().width();
    const double z = m_zoom->state();
    const QPointF centre(side / 2, side / 2);
    QTransform transform;
    transform.translate(m_position.x() + 0.01 + centre.x(), m_position.y() + 0.01 + centre.y());
    transform.scale(z, z);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

// A zoom of 0 has no inverse; Qt then gives the identity, and the point comes back unchanged.
QPointF LabelBoard::toBoard(const QPointF& point) const
{
    return boardTransform().inverted().map(point);
}

// Collects the state as it is at the moment of the call, so that a paint or capture works on one
// consistent value. In a preview the grid, rubber band, guides and marks keep the scene's
// defaults.
LabelBoardScene LabelBoard::scene() const
{
    const TemplateModel document = m_document->getLastState();
    LabelBoardScene scene;
    scene.boardSide = m_document->getLabelBoradExpansionUISize().width();
    scene.labelRect = m_document->getLabelBgRect();
    scene.labelRotation = int(document.rotation);
    scene.bgImage = document.bg.isEmpty() ? QString() : document.bg.first();
    scene.coverImage = document.bgColorImgStr;
    scene.webPictures = m_webPictures;
    scene.printableArea = m_document->getEffectivePrintingRect();
    scene.elements = m_elements;
    scene.zoom = m_zoom->state();
    scene.showPrintableArea = !editTemplateSaveViewModelProvider().read()->state();
    scene.clipToPrintableArea = m_args.isPreview;
    if (!m_args.isPreview) {
        scene.showGrid = editGridLabelShowProvider().read(m_localUUID)->state();
        scene.rubberBand = dragSelectBoradVMProvider().read()->getSelectArea();
        scene.guides = m_guides;
        scene.labelSnapped = m_labelSnapped;
        scene.spreadsheetMarks = m_spreadsheetMarks;
    }
    return scene;
}

QImage LabelBoard::capture(double pixelRatio, LabelBoardPainter::Mode mode, bool withBackground) const
{
    const QRectF label = m_document->getLabelBgRect();
    // A capture past the pixel limit is made at the largest ratio within it.
    const double area = label.width() * label.height() * pixelRatio * pixelRatio;
    // Written so that zero and NaN fail too. A negative ratio passes, as it is squared, but gives
    // an empty size that drawn() turns away.
    if (!std::isfinite(area) || !(area > 0))
        return {};
    // The area grows with the square of the ratio, hence the root. A label of 1000 by 500 at ratio
    // 10 would take 50 million pixels; the ratio falls to about 8.944.
    if (area > LabelBoardLimits::kMaxCapturePixels)
        pixelRatio *= std::sqrt(LabelBoardLimits::kMaxCapturePixels / area);
    // Rounding up may pass the limit by part of a row and column: that example gives 8945 by 4473,
    // or 40,010,985 pixels. Going through the other capture would therefore refuse it.
    return drawn(QSize(int(std::ceil(label.width() * pixelRatio)), int(std::ceil(label.height() * pixelRatio))), mode,
                 withBackground);
}

QImage LabelBoard::capture(const QSize& pixels, LabelBoardPainter::Mode mode, bool withBackground) const
{
    // Multiplied as doubles, because 50,000 by 50,000 already overflows an int.
    if (double(pixels.width()) * pixels.height() > LabelBoardLimits::kMaxCapturePixels)
        return {};
    return drawn(pixels, mode, withBackground);
}

QImage LabelBoard::drawn(const QSize& pixels, LabelBoardPainter::Mode mode, bool withBackground) const
{
    LabelBoardScene current = scene();
    if (!withBackground) {
        current.bgImage.clear();
        current.coverImage.clear();
    }
    // The label's sides are divisors below, so an empty label must stop here.
    if (pixels.isEmpty() || current.labelRect.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, and the painter leaves the corners outside the
    // rounded label untouched.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The label fills the picture exactly; codes lay their modules on the picture's own pixels.
    painter.scale(pixels.width() / current.labelRect.width(), pixels.height() / current.labelRect.height());
    painter.translate(-current.labelRect.topLeft());
    // Without a cache each element is drawn directly at the picture's own scale, and the pictures
    // kept for the view are neither replaced nor dropped.
    LabelBoardPainter::paint(painter, current, mode);
    return image;
}

void LabelBoard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    const QTransform transform = boardTransform();
    // The transform has no rotation, so m11 is the plain zoom. Zoom 1.5 on a screen of ratio 2
    // keeps pictures at 3 device pixels per board pixel.
    const double deviceScale = transform.m11() * devicePixelRatioF();
    LabelBoardScene current = scene();
    // The painter drops unasked pictures only after a whole paint; in a partial one, elements
    // outside the region were never asked for and would lose theirs.
    current.partial = !QRegion(rect()).subtracted(region).isEmpty();
    if (current.partial)
        current.elements = elementsMeeting(current.elements, region, transform);
    // Each rectangle of the region is drawn under its own clip: under a clip of many rectangles
    // the painter samples the kept pictures differently, and they would not match the pixels
    // of a whole paint beside them.
    for (const QRect& part : region) {
        painter.setClipRect(part);
        painter.setTransform(transform);
        LabelBoardPainter::paint(painter, current,
                                 m_args.isPreview ? LabelBoardPainter::Mode::Preview : LabelBoardPainter::Mode::Edit,
                                 &m_cache, deviceScale);
        if (m_args.hooks.paintOver && !m_args.isPreview) {
            painter.resetTransform();
            painter.setRenderHint(QPainter::Antialiasing);
            m_args.hooks.paintOver(painter);
        }
    }
}

void LabelBoard::cancelTap()
{
    if (m_args.hooks.cancelTap)
        m_args.hooks.cancelTap();
}

// The order of the tests matters: the hover hook may first create a frame, then a child under the
// pointer takes the press, then an element may claim it, and only what is left starts a gesture on
// the empty board.
void LabelBoard::mousePressEvent(QMouseEvent* event)
{
    if (m_args.isPreview || event->button() != Qt::LeftButton)
        return;
    const QPointF point = toBoard(event->position());
    if (m_args.hooks.hoverAt) {
        m_args.hooks.hoverAt(point);
        // A pointer that came over an element without moving (the view scrolled under it) gives
        // that element its frame only now: the press and the rest of the gesture are the frame's.
        if (QWidget* target = childAt(event->position().toPoint())) {
            // Held in a QPointer, as the frame may be destroyed while the gesture is still going
            // on.
            m_pressTarget = target;
            forward(target, event);
            return;
        }
    }
    if (m_args.hooks.elementAt && m_args.hooks.elementAt(point)) {
        // Ignored, the press travels on to the parent widget, and m_pressed stays false so that no
        // rubber band starts here.
        event->ignore();
        return;
    }
    m_pressed = true;
    m_panning = false;
    m_pressPoint = point;
}

void LabelBoard::forward(QWidget* target, QMouseEvent* event)
{
    QMouseEvent forwarded(event->type(), target->mapFrom(this, event->position()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(target, &forwarded);
}

void LabelBoard::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressTarget) {
        forward(m_pressTarget, event);
        return;
    }
    const QPointF point = toBoard(event->position());
    if (!m_pressed) {
        if (!m_args.isPreview && m_args.hooks.hoverAt && event->buttons() == Qt::NoButton)
            m_args.hooks.hoverAt(point);
        return;
    }
    auto band = dragSelectBoradVMProvider().read();
    if (!m_panning) {
        // The press point is in board pixels, so the platform's distance in view pixels is divided
        // by the zoom: 10 pixels at zoom 2 are 5 on the board. The lower bound avoids a division
        // by zero.
        const double slop = QApplication::startDragDistance() / std::max(m_zoom->state(), 1e-6);
        if (QLineF(point, m_pressPoint).length() < slop)
            return;
        m_panning = true;
        cancelTap();
        llogT().e(QStringLiteral("onPanStart    ~"));
        // The band starts where the button went down, not where the pointer passed the drag
        // distance.
        band->updateStart(m_pressPoint);
    }
    band->updatecurrentPosition(point);
}

void LabelBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressTarget) {
        QPointer<QWidget> target = m_pressTarget;
        // The target keeps the gesture until the last button is up. It is let go before the event
        // is forwarded, so a handler that comes back to this board finds no old target; the local
        // copy still delivers the release.
        if (event->buttons() == Qt::NoButton)
            m_pressTarget = nullptr;
        forward(target, event);
        return;
    }
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // A press that never passed the drag distance is a tap. A drag has already cancelled once when
    // it began.
    if (!m_panning) {
        cancelTap();
        return;
    }
    m_panning = false;
    auto band = dragSelectBoradVMProvider().read();
    const QRectF area = band->getSelectArea().value_or(QRectF());
    if (m_args.hooks.checkRibbonInRect)
        m_args.hooks.checkRibbonInRect(area);
    band->clean();
}

bool LabelBoard::event(QEvent* event)
{
    // The frames under the pointer carry no text of their own: their hover requests come here.
    if (event->type() == QEvent::ToolTip && !m_args.isPreview && m_args.hooks.toolTipAt) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const QString tip = m_args.hooks.toolTipAt(toBoard(help->pos())); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        QToolTip::hideText();
        // Although true is returned, an ignored help event is still offered to the parent widget
        // by Qt.
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::NativeGesture || !m_args.onPanZoom || m_args.isPreview)
        return QWidget::event(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    auto band = dragSelectBoradVMProvider().read();
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        llogT().e(QStringLiteral("onPointerPanZoomStart ~"));
        band->isPanZoom = true;
        m_args.onPanZoom(1.0, 0);
        cancelTap();
        break;
    case Qt::ZoomNativeGesture:
        // The platform reports the change of scale since the previous update.
        m_lastPinchChange = gesture->value();
        m_lastPinchScale += m_lastPinchChange;
        m_args.onPanZoom(m_lastPinchChange, 1);
        break;
    case Qt::EndNativeGesture:
        llogT().e(QStringLiteral("onPointerPanZoom  END ~"));
        band->isPanZoom = false;
        m_args.onPanZoom(1.0, 2);
        m_lastPinchScale = 1.0;
        m_lastPinchChange = 1.0;
        break;
    default:
        // Other gestures, such as a rotation, go to the base class and are not accepted here.
        return QWidget::event(event);
    }
    event->accept();
    return true;
}
