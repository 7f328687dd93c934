/*
 * Draws a label card and loads its preview from one of three sources: the network, a local file or
 * none. startPreview() picks the source once, at construction; a load that has to wait shows a
 * spinner and ends in finishPreview(), which records the outcome and repaints. Painting derives
 * its geometry from the card's current size, with the preview in the upper 0.71 of the height and
 * the texts built upwards from the bottom. Hovering runs a separate timer that changes just the
 * shadow effect.
 */
#include "pages/home/widget/template_cell.h"

#include "common/color/app_colors.h"
#include "common/extension/double_extension.h"
#include "common/extension/size_ex.h"
#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/measurement_units.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"
#include "widget/circular_progress.h"
#include "widget/kit_icons.h"
#include "widget/network_image.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr qint64 kHoverMs = 200;
constexpr qint64 kMaxPreviewBytes = 20 * 1024 * 1024;

// Read and decoded off the UI thread: a page of new cards decodes a page of previews.
QImage readPreview(const QString& path)
{
    QImage picture;
    // QImage may be used outside the UI thread, unlike QPixmap. Bytes that cannot be decoded leave
    // it null, which the card later takes as a failed load.
    picture.loadFromData(FileToolEX::readRegularFile(path, kMaxPreviewBytes).bytes);
    return picture;
}

void drawPlaceholder(QPainter& p, const QRectF& frame)
{
    // Half the frame in both directions, so the placeholder's box has the frame's proportions.
    const QSizeF box(frame.width() * 0.5, frame.height() * 0.5);
    kit::paintAsset(p, QRectF(frame.center() - QPointF(box.width() / 2, box.height() / 2), box),
                    QStringLiteral("assets/icons/null_image@2x.png"));
}

} // namespace

// Height comes before width here. Both are the label's own measures, used for the size line and
// the preview's proportions; the card's size on screen is set from outside.
TemplateCell::TemplateCell(QString name, double height, double width, TemplateCellArgs args, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_height(height)
    , m_width(width)
    , m_args(std::move(args))
{
    setMouseTracking(true);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(uiRatio(10));
    shadow->setColor(QColor(0, 0, 0, 0));
    // A shadow of no colour draws nothing, yet the effect would still paint the card off screen
    // and blur it at every paint: it runs only while the card shows one.
    shadow->setEnabled(false);
    // The widget takes ownership of the effect, and animateHover() finds it again through
    // graphicsEffect().
    setGraphicsEffect(shadow);
    // The size line follows the unit.
    m_unit = measurementUnitsProvider().watch([this](const MeasurementUnitsEnum&) { update(); });
    startPreview();
}

TemplateCell::~TemplateCell()
{
    // A read still running is not stopped. It works on its own copy of the path and touches no
    // member, so it can finish after the card is gone; its result is then dropped.
    m_read.disconnect(this);
}

void TemplateCell::startPreview()
{
    // The test is case-sensitive and also matches "https". Any other text, such as "x.png", falls
    // through to the local file, whose path is built without it.
    if (m_args.imageUrl.startsWith(QLatin1String("http"))) {
        m_source = Preview::network;
        // A picture in the cache is ready at once, so neither spinner nor loader is made.
        m_picture = NetworkImageLoader::cached(m_args.imageUrl);
        if (!m_picture.isNull()) {
            m_load = Load::loaded;
            return;
        }
        m_spinner = new CircularProgress(QColor(kThemeColor), uiRatio(20), uiRatio(2), this);
        m_loader = new NetworkImageLoader(this);
        m_loader->load(m_args.imageUrl, [this](const QPixmap& picture) {
            // The picture is stored before finishPreview() asks for the repaint that draws it; a
            // null picture stands for failure.
            m_picture = picture;
            if (picture.isNull())
                llog().e(QStringLiteral("加载图片失败    ") + m_args.imageUrl);
            finishPreview(picture.isNull() ? Load::failed : Load::loaded);
        });
        return;
    }
    if (m_args.imageUrl.isEmpty() && m_args.localDirectoryName.isEmpty()) {
        m_source = Preview::blank;
        m_load = Load::loaded;
        return;
    }
    m_source = Preview::localFile;
    m_spinner = new CircularProgress(QColor(kThemeColor), uiRatio(20), uiRatio(2), this);
    // Connected before setFuture(), so a read that ends very quickly is not missed. The handler
    // runs on the UI thread, where the conversion to QPixmap belongs.
    connect(&m_read, &QFutureWatcher<QImage>::finished, this, [this] {
        m_picture = QPixmap::fromImage(m_read.result());
        finishPreview(m_picture.isNull() ? Load::failed : Load::loaded);
    });
    m_read.setFuture(QtConcurrent::run(readPreview, previewPath()));
}

void TemplateCell::finishPreview(Load load)
{
    m_load = load;
    // Clearing the pointer matters: placeSpinner() still runs at each later resize and tells by it
    // that there is nothing to place.
    delete m_spinner;
    m_spinner = nullptr;
    update();
}

void TemplateCell::resizeEvent(QResizeEvent*) { placeSpinner(); }

void TemplateCell::placeSpinner()
{
    if (!m_spinner)
        return;
    // A square of 0.2 W in the middle of the preview frame.
    const int side = qMax(1, qRound(0.2 * width()));
    m_spinner->setFixedSize(side, side);
    const QPointF centre = previewFrame().center();
    m_spinner->move(qRound(centre.x() - side / 2.0), qRound(centre.y() - side / 2.0));
}

QString TemplateCell::previewPath() const
{
    const QString root = m_args.isHistory ? fileTool().templateHistoryDirPath() : fileTool().templateDirPath();
    // Without a folder name the preview is looked for directly in the root folder.
    if (m_args.localDirectoryName.isEmpty())
        return root + QStringLiteral("/preview.png");
    return root + QLatin1Char('/') + m_args.localDirectoryName + QStringLiteral("/preview.png");
}

QSizeF TemplateCell::layoutSize() const
{
    // A side of zero or less counts as 100 units, so the fitting below has a usable shape even for
    // a label without measures.
    return QSizeF(m_width > 0 ? m_width : uiRatio(100), m_height > 0 ? m_height : uiRatio(100));
}

QRectF TemplateCell::previewFrame() const
{
    const double w = width();
    const double h = height();
    // This leaves at least 15 units free at the sides and 10 above and below. At a scale of 1 a
    // card of 240 x 300 offers 210 x 193; a label fitted to 210 x 105 then lands at (15, 54), as
    // (213 - 105) / 2 = 54.
    const QSizeF available(w - uiRatio(30), 0.71 * h - uiRatio(20));
    QSizeF fitted = SizeEX::zoomInOtherSize(layoutSize(), available).newSize;
    // A side that comes out exactly 0 is left to the area.
    if (fitted.width() == 0)
        fitted.setWidth(w);
    if (fitted.height() == 0)
        fitted.setHeight(0.71 * h);
    return QRectF(QPointF((w - fitted.width()) / 2, (0.71 * h - fitted.height()) / 2), fitted);
}

QString TemplateCell::sizeText() const
{
    // The unit is read at each call, so the repaint triggered by the constructor's watch is enough
    // to show a new one.
    const std::shared_ptr<MeasurementUnits> unit = measurementUnitsProvider().read();
    const bool inch = unit->isInch();
    return doubleExtione::measurementFix(m_width, inch) + QStringLiteral(" x ") + doubleExtione::measurementFix(m_height, inch)
           + QLatin1Char(' ') + unitText(unit->state());
}

QString TemplateCell::printNumText() const
{
    // The two leading spaces are measured with the number and form the gap to the printer icon on
    // its left. A count of 0 is shown.
    return m_args.printNum >= 0 ? QStringLiteral("  ") + QString::number(m_args.printNum) : QString();
}

std::unique_ptr<QMenu> TemplateCell::makeMenu(QWidget* parent) const
{
    auto menu = std::make_unique<QMenu>(parent);
    // No list gives an empty menu, not a null pointer, so callers can use the result unchecked.
    if (!m_args.rightMenuTitleList)
        return menu;
    for (TemplateCellMenuType type : *m_args.rightMenuTitleList) {
        QAction* action = menu->addAction(keyLookup(TemplateCellMenuTypeEx::textKey(type)));
        // The callback is copied into the connection, so the action does not reach back into the
        // card.
        const auto onTap = m_args.onMenuTap;
        connect(action, &QAction::triggered, menu.get(), [onTap, type] {
            if (onTap)
                onTap(type);
        });
    }
    return menu;
}

void TemplateCell::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu = makeMenu(this);
    // exec() returns after the menu has closed, so the menu outlives its own display and is freed
    // at the end of this function.
    menu->exec(event->globalPos());
}

void TemplateCell::enterEvent(QEnterEvent*) { animateHover(1); }

void TemplateCell::leaveEvent(QEvent*) { animateHover(0); }

void TemplateCell::animateHover(double target)
{
    // Starting from the present value lets a reversal continue without a jump: a pointer leaving
    // at 0.6 fades from there to 0 over the full 200 ms and stands at 0.3 after 100.
    m_hoverFrom = m_hover;
    m_hoverTarget = target;
    m_hoverStart = appClock().nowMs();
    const auto step = [this] {
        // The bounds keep a late tick from overshooting the target.
        const double t = qBound(0.0, double(appClock().nowMs() - m_hoverStart) / kHoverMs, 1.0);
        m_hover = m_hoverFrom + (m_hoverTarget - m_hoverFrom) * t;
        if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect())) {
            // Full hover gives an alpha of 45. An alpha that rounds to 0 switches the effect off
            // again, which spares the off-screen painting.
            const int alpha = qRound(45 * m_hover);
            shadow->setColor(QColor(0, 0, 0, alpha));
            shadow->setEnabled(alpha > 0);
        }
        if (t >= 1)
            m_hoverTimer.cancel();
    };
    m_hoverTimer.startRepeating(16, step);
    // The first step runs at once instead of after 16 ms. It comes after the timer's start because
    // a step that reaches the end cancels that timer.
    step();
}

void TemplateCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), uiRatio(6), uiRatio(6));

    // Preview inside its frame, clipped to the frame's corners.
    const QRectF frame = previewFrame();
    QPainterPath clip;
    clip.addRoundedRect(frame, uiRatio(8), uiRatio(8));
    p.save();
    p.setClipPath(clip);
    p.fillRect(frame, Qt::white);
    // A network picture keeps its own proportions: one of 100 x 100 in a frame of 210 x 105 is
    // drawn 105 x 105 in the middle.
    if (m_source == Preview::network && m_load == Load::loaded) {
        const QSizeF fitted = QSizeF(m_picture.size()).scaled(frame.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_picture,
                     QRectF(m_picture.rect()));
    } else if (m_source == Preview::localFile && m_load == Load::loaded) {
        // A local preview is stretched over the whole frame, which already has the label's shape.
        // A blank or waiting card matches none of these branches and keeps the white ground.
        p.drawPixmap(frame, m_picture, QRectF(m_picture.rect()));
    } else if (m_load == Load::failed) {
        drawPlaceholder(p, frame);
    }
    p.restore();
    // The outline is drawn after the clip is lifted, as the clip would cut off the outer half of
    // its stroke.
    p.setPen(QPen(QColor(kBoardColor), uiRatio(1)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, uiRatio(8), uiRatio(8));

    // Lower area: 0.71 H to 0.98 H, its content at the bottom left, 5 u above the bottom.
    const AppTextStyle titleStyle = m_args.titleTextStyle.value_or(appTextStyle({.color = 0xFF202020, .fontWeight = 700}));
    const AppTextStyle sizeStyle = m_args.sizeTextStyle.value_or(appTextStyle({.color = 0xFFBFBFBF, .fontSize = uiRatio(13)}));
    const double bottom = 0.98 * h - uiRatio(5);
    const double inset = uiRatio(10);

    const QFont sizeFont = sizeStyle.font();
    const QFontMetricsF sizeMetrics(sizeFont);
    const double sizeWidth = 0.65 * w;
    const QRectF sizeBox = sizeMetrics.boundingRect(QRectF(0, 0, sizeWidth, 2 * sizeMetrics.height()),
                                                    Qt::TextWordWrap, sizeText());
    // The size text may wrap, but gets at most two lines.
    const double sizeHeight = qMin(sizeBox.height(), 2 * sizeMetrics.height());
    // The lower edge is fixed and the box grows upwards, so a second line pushes the title up. For
    // a card 300 high at a scale of 1 the edge is at 294 - 5 = 289.
    const QRectF sizeRect(inset, bottom - sizeHeight, sizeWidth, sizeHeight);
    p.setFont(sizeFont);
    p.setPen(QColor::fromRgba(sizeStyle.color));
    p.drawText(sizeRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, sizeText());

    if (m_args.printNum >= 0) {
        const AppTextStyle countStyle = appTextStyle({.color = 0xFFBFBFBF, .fontSize = uiRatio(13)});
        const QFont countFont = countStyle.font();
        const QFontMetricsF countMetrics(countFont);
        const QString count = printNumText();
        const double countWidth = countMetrics.horizontalAdvance(count);
        const double right = w - inset;
        p.setFont(countFont);
        p.setPen(QColor::fromRgba(countStyle.color));
        // Laid out from the right: the count ends at the inset, and the icon goes to the left of
        // it, centred on the same line.
        const QRectF countRect(right - countWidth, bottom - countMetrics.height(), countWidth, countMetrics.height());
        p.drawText(countRect, Qt::AlignRight | Qt::AlignVCenter, count);
        const double iconW = uiRatio(17);
        const QRectF iconRect(countRect.left() - iconW, countRect.center().y() - iconW / 2, iconW, iconW);
        kit::paintAsset(p, iconRect, QStringLiteral("assets/icons/printer_icon@2x.png"), QColor(0xFFBFBFBF));
    }

    const QFont titleFont = titleStyle.font();
    const QFontMetricsF titleMetrics(titleFont);
    // The title sits directly on the size text and is cut with an ellipsis at the card's inner
    // width.
    const QRectF titleRect(inset, sizeRect.top() - titleMetrics.height(), w - 2 * inset, titleMetrics.height());
    p.setFont(titleFont);
    p.setPen(QColor::fromRgba(titleStyle.color));
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, titleMetrics.elidedText(m_name, Qt::ElideRight, titleRect.width()));
}

TemplateCell* templateCell(const QString& name, double height, double width, TemplateCellArgs args, QWidget* parent)
{
    return new TemplateCell(name, height, width, std::move(args), parent);
}
