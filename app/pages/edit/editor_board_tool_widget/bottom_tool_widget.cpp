/*
 * Builds the status bar and keeps its read-outs in step with the editor's state. The constructor
 * lays out the row, fills it once and then subscribes to the document, the selection and the zoom;
 * each change refreshes only the parts that depend on it. A further subscription follows the frame
 * of the single selected element and is renewed whenever the selection changes. The buttons and
 * the slider act on the board, and what they change comes back to the bar through the same
 * subscriptions.
 */
#include "pages/edit/editor_board_tool_widget/bottom_tool_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board_tool_widget/status_bar_text.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/widget/public_widget/slider_drop_widget.h"
#include "widget/app_text_style.h"
#include "widget/filled_box.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// Qt's fixed sizes and layout spacings are whole pixels, so the scaled design length is rounded
// rather than cut.
int px(double design)
{
    return int(std::round(uiRatio(design)));
}

QLabel* textLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(appTextStyle().font());
    return label;
}

} // namespace

BottomToolWidget::BottomToolWidget(EditorBoard& board, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
{
    setFixedHeight(int(std::round(kBottomToolHeight())));
    auto* row = new QHBoxLayout(this);
    // The divider line runs along the top edge.
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
    row->addSpacing(px(110));
    m_size = textLabel(this);
    row->addWidget(m_size);
    row->addSpacing(px(5));
    m_direction = new QLabel(this);
    m_direction->setFixedWidth(px(20));
    row->addWidget(m_direction);
    row->addSpacing(px(20));
    auto* divider = new FilledBox(QColor::fromRgba(kCutOffRuleColor), 0, this);
    divider->setFixedSize(px(2), px(40));
    row->addWidget(divider);
    row->addSpacing(px(20));
    m_position = textLabel(this);
    // The bar runs left to right in every language: a caption in a right-to-left script is
    // drawn from the box's left too, not pushed against the rotate button.
    m_position->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    fitPositionBox();
    row->addWidget(m_position);
    m_rotateSlot = new QWidget(this);
    // The slot keeps its size even when it holds no button, so the zoom control does not shift
    // when the printer changes.
    m_rotateSlot->setFixedSize(px(40), px(40));
    new QHBoxLayout(m_rotateSlot);
    m_rotateSlot->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_rotateSlot);
    row->addSpacing(px(20));
    auto* zoom = new FilledBox(Qt::white, uiRatio(8), this);
    zoom->setFixedSize(px(280), px(40));
    m_zoomLayout = new QHBoxLayout(zoom);
    m_zoomLayout->setContentsMargins(px(20), 0, 0, 0);
    m_zoomLayout->setSpacing(px(5));
    m_zoomLayout->addWidget(new ImageBtnWidget(uiRatio(30), uiRatio(30), QStringLiteral("assets/icons/tool_fit_template@2x.png"),
                                               QStringLiteral("editor_autoFit"), [this] { fitTemplate(); }, zoom));
    row->addWidget(zoom);
    row->addStretch(1);

    const auto& model = m_board.model();
    // The first fill comes after the layout because showDocument puts the rotate button into
    // m_rotateSlot and showZoom adds the slider to m_zoomLayout. The position is covered by
    // watchSelectedFrame, which ends with showPosition.
    showDocument();
    showZoom();
    watchSelectedFrame();
    // The position is measured against the label's background rectangle, so a document change can
    // alter it even when the element has not moved.
    m_documentWatch = model->templateViewModelProvider->watch([this](const TemplateModel&) {
        showDocument();
        showPosition();
    });
    m_selectionWatch = model->tapRibbonProvider->watch([this](const RibbonTagList&) { watchSelectedFrame(); });
    m_zoomWatch = model->boardZoomProvider->watch([this](const double&) { showZoom(); });
    // The read-outs carry words of the interface language.
    onLanguageChanged(this, [this] {
        fitPositionBox();
        showDocument();
        showPosition();
    });
}

void BottomToolWidget::fitPositionBox()
{
    // Steady while the numbers change, wide enough for a long caption (Russian), and with the
    // bar's gap before the rotate button however long the caption is.
    const int widest = m_position->fontMetrics().horizontalAdvance(kitText(QStringLiteral("editor_position"))
                                                                   + QStringLiteral("-999.9mm   -999.9mm"));
    // 210 design pixels are the least width. At a scale of one, a widest text of 150 keeps the box
    // at 210, while one of 230 makes it 250.
    m_position->setFixedWidth(qMax(px(210), widest + px(20)));
}

QString BottomToolWidget::sizeText() const
{
    return m_size->text();
}

QString BottomToolWidget::positionText() const
{
    return m_position->text();
}

void BottomToolWidget::showDocument()
{
    const TemplateModel document = m_board.model()->getLastState();
    m_size->setText(StatusBarText::templateSize(document.width, document.height));
    m_directionIcon = StatusBarText::printDirectionIcon(document.rotation);
    m_direction->setPixmap(kit::assetPixmap(m_directionIcon, QSizeF(uiRatio(20), 0)));

    const bool colour = printerCatalogueLookup().isColorPrinter(document.device);
    // The button is touched only when its presence is wrong for the printer, so ordinary document
    // changes leave it alone. Deleting the box takes it out of the slot's layout as well, and the
    // pointer must be cleared because rotateButton() and the next call test it.
    if (colour && m_rotate) {
        delete m_rotate;
        m_rotate = nullptr;
    } else if (!colour && !m_rotate) {
        auto* box = new FilledBox(Qt::white, uiRatio(8), m_rotateSlot);
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new ImageBtnWidget(uiRatio(30), uiRatio(30), QStringLiteral("assets/icons/tool_revolve@2x.png"),
                                            QStringLiteral("editor_rationTemplate"), [this] { rotateTemplate(); }, box),
                         0, Qt::AlignCenter);
        m_rotateSlot->layout()->addWidget(box);
        m_rotate = box;
    }
}

// Called on each selection change, to follow the frame of the element that is now selected alone.
void BottomToolWidget::watchSelectedFrame()
{
    // Reset first, so that with none or several elements selected no earlier element's watch is
    // kept.
    m_frameWatch = {};
    const auto& model = m_board.model();
    const QList<RibbonTag> tags = model->tapRibbonProvider->getTapRibbosTagModel();
    if (tags.size() == 1) {
        // The lookup can come back empty for a tag; then nothing is watched.
        if (const auto view = model->allRibbonProvider->getTapRibbon(tags.first().tag))
            m_frameWatch = view->localtionViewModel()->watch([this](const EditRibbonLocationModel&) { showPosition(); });
    }
    showPosition();
}

void BottomToolWidget::showPosition()
{
    const auto& model = m_board.model();
    const QList<RibbonTag> tags = model->tapRibbonProvider->getTapRibbosTagModel();
    // Stays empty unless exactly one element is selected and its view is found; the text for that
    // case comes from StatusBarText::position.
    std::optional<QPointF> at;
    if (tags.size() == 1) {
        if (const auto view = model->allRibbonProvider->getTapRibbon(tags.first().tag)) {
            const QRectF frame = EditRibbonLocationModelRect::getRect(view->localtionViewModel()->getLastState());
            at = StatusBarText::positionMM(frame, model->templateViewModelProvider->getLabelBgRect());
        }
    }
    m_position->setText(StatusBarText::position(at));
}

// The slider is replaced rather than updated: a new one is built whenever the range or the shown
// value differs from what the present one has.
void BottomToolWidget::showZoom()
{
    const auto& zoom = *m_board.model()->boardZoomProvider;
    const StatusBarText::ZoomRange range = StatusBarText::zoomRange(zoom, m_board.model()->boardZoomProvider->state());
    // While the handle is dragged the slider follows the pointer itself.
    if (m_dragging && m_slider && range.min == m_sliderMin && range.max == m_sliderMax)
        return;
    // Nothing to show anew, so the present slider is kept.
    if (m_slider && range.min == m_sliderMin && range.max == m_sliderMax && m_slider->values().value(0) == range.shown)
        return;
    // Deleting the old slider also removes it from the layout, and the new one takes its place
    // after the fit button. On the first call the pointer is null and the delete does nothing.
    delete m_slider;
    m_sliderMin = range.min;
    m_sliderMax = range.max;
    m_slider = sliderDropWidget(
        [this](int, double, double) { m_dragging = false; },
        [this](int, double value, double) {
            // Set before the zoom changes: the change comes back through m_zoomWatch to showZoom,
            // which would otherwise delete the slider in the middle of its own callback.
            m_dragging = true;
            EditorBoardEX::zoomTemplate(m_board.holders(), value);
        },
        {range.shown}, range.max, range.min,
        {.activeColor = QColor::fromRgba(kThemeColor), .inactiveColor = QColor(0xFFEBEBEB), .step = 0.1, .width = uiRatio(220)});
    m_zoomLayout->addWidget(m_slider);
}

void BottomToolWidget::rotateTemplate()
{
    llog().d(QStringLiteral("旋转"));
    // The rotation changes first, so that the zoom and position are worked out for the turned
    // label. canDrag comes last because it is given the zoom state as it stands after that step.
    m_board.model()->templateViewModelProvider->updateRotation();
    EditorBoardHolders& holders = m_board.holders();
    EditorBoardEX::setNewZoomAnPosition(holders);
    EditorBoardEX::canDrag(holders, holders.zoom->state());
}

void BottomToolWidget::fitTemplate()
{
    EditorBoardEX::autoFitSize(m_board.holders());
}

void BottomToolWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kEditRibbonToolWidgetBg));
    // This one pixel line lies in the top margin of 1 that the row leaves free, so no child widget
    // covers it.
    p.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(kCutOffRuleColor));
}
