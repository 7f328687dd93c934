#include "pages/edit/editor_board/editor_board.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board/element_frame_paint.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "keyboard/keyboard_focus.h"
#include "widget/overlay/app_overlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QWidget* bar(QWidget* parent, double width, double height)
{
    auto* widget = new QWidget(parent);
    if (width > 0)
        widget->setFixedWidth(int(width));
    if (height > 0)
        widget->setFixedHeight(int(height));
    return widget;
}

// Whether an element takes its content from a spreadsheet column.
bool boundToColumn(const RibbonModel& model)
{
    return std::visit(
        [](const auto& record) {
            if constexpr (requires { record.excelFileName; record.excelColumnName; })
                return !record.excelFileName.isEmpty() || !record.excelColumnName.isEmpty();
            else
                return false;
        },
        model);
}

// The kinds whose renderer lays the spreadsheet marker under a bound, selected element.
bool showsSpreadsheetMarker(const EditRibbonBaseWidget& view)
{
    const RibbonType kind = view.typeEnum();
    return (kind == RibbonType::text || kind == RibbonType::barcode || kind == RibbonType::qrcode) &&
           boundToColumn(view.ribbonViewModel->getLastState());
}

} // namespace

EditorBoard::EditorBoard(std::shared_ptr<EditorBoardModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_holders(std::make_shared<EditorBoardHolders>())
{
    m_holders->document = m_model->templateViewModelProvider;
    m_holders->zoom = m_model->boardZoomProvider;
    m_holders->position = m_model->boardPisitionProvider;
    // The first estimate until the canvas is laid out: the home area less the bars.
    m_holders->boardConstraints =
        QSizeF(m_model->homeSize.width() - (kNewRibbonToolWidth() + kRibbonToolWidth() + kRibbonLayerToolWidth()),
               m_model->homeSize.height() - (kTopToolHeight() + kBottomToolHeight() + kLabelListWidgetHeight()));

    auto list = m_model->allRibbonProvider;
    LabelBoard::Args args;
    args.onPanZoom = [holders = m_holders](double scale, int phase) { EditorBoardEX::onPanZoom(*holders, scale, phase); };
    args.hooks.cancelTap = [list] { list->clearSelection(); };
    args.hooks.checkRibbonInRect = [list](const QRectF& rect) { list->checkRibbonInRect(rect); };
    args.hooks.elementAt = [this](const QPointF& point) {
        for (const Shown& shown : std::as_const(m_elements))
            if (shown.element->frame().contains(point))
                return true;
        return false;
    };
    args.hooks.hoverAt = [this](const QPointF& point) { hoverAt(point); };
    args.hooks.toolTipAt = [this](const QPointF& point) { return toolTipAt(point); };
    args.hooks.paintOver = [this](QPainter& painter) { paintSelection(painter); };

    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* divider = bar(this, 0, std::max(1.0, uiRatio(1)));
    divider->setAutoFillBackground(true);
    QPalette grey = divider->palette();
    grey.setColor(QPalette::Window, QColor(0xFFE0E0E0));
    divider->setPalette(grey);
    column->addWidget(divider);
    m_topBar = bar(this, 0, kTopToolHeight());
    column->addWidget(m_topBar);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_addBar = bar(this, kNewRibbonToolWidth(), 0);
    m_canvas = new EditorBoardCanvas(m_holders, std::move(args), this);
    m_canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layerBar = bar(this, kRibbonLayerToolWidth(), 0);
    m_propertyPanel = bar(this, kRibbonToolWidth(), 0);
    row->addWidget(m_addBar);
    m_commands = std::make_unique<EditorBoardCommands>(*this);
    row->addWidget(m_commands->listener(), 1);
    row->addWidget(m_layerBar);
    row->addWidget(m_propertyPanel);
    column->addLayout(row, 1);
    m_bottomBar = bar(this, 0, kBottomToolHeight());
    column->addWidget(m_bottomBar);

    if (!list->ribbonHasBindExcel) {
        std::weak_ptr<EditAllRibbon> weakList = list;
        list->ribbonHasBindExcel = [weakList](int tag) {
            auto target = weakList.lock();
            auto view = target ? target->getTapRibbon(tag) : nullptr;
            return view && boundToColumn(view->ribbonViewModel->getLastState());
        };
    }
    if (!list->canvasFocus) {
        list->canvasFocus = [](bool toBoard) {
            auto focus = keyboardInEditorBoardFocusProvider().read();
            if (toBoard)
                focus->requestFocus();
            else
                focus->unfocus();
        };
    }
    // An undo or redo puts back each element as it was recorded: a spreadsheet element without
    // its parsed sheets, bound elements with the row shown then. The tab's data source gives the
    // sheets back, and the bound elements show the row the data-row counter says, as it prints.
    std::weak_ptr<EditorBoardModel> weakModel = m_model;
    list->onRecordRestored = [weakModel] {
        const auto model = weakModel.lock();
        if (!model)
            return;
        EditAllRibbon& elements = *model->allRibbonProvider;
        if (model->excelRibbonModel)
            EditAllRibbonExcel::updateExcelSheets(elements, *model->excelRibbonModel);
        if (model->excelIndexProvider && EditAllRibbonExcel::getExcelModel(elements))
            EditAllRibbonExcel::indexExcelRow(elements, model->excelIndexProvider->getIndex());
    };
    toast = [](const QString& key) { showToastLocalize(key, Qt::AlignTop | Qt::AlignHCenter); };
    m_frameContext = std::make_shared<ElementFrameContext>();
    m_frameContext->list = list;
    m_frameContext->zoom = m_model->boardZoomProvider;
    m_frameContext->board = m_canvas->labelBoard();
    m_frameContext->hooks = &commandHooks;
    m_frameContext->toast = [this](const QString& key) {
        if (toast)
            toast(key);
    };
    m_frameContext->isAligned = [this](int tag) { return m_alignedTags.contains(tag); };
    m_frameContext->hoverAt = [this](const QPointF& point) { hoverAt(point); };
    m_frameContext->pointSize = kBoardPointsize();
    connect(m_canvas, &EditorBoardCanvas::boardPlaced, this, &EditorBoard::placeFrames);

    m_watches.push_back(list->watch([this](const EditAllRibbonState& state) { showElements(state.views); }));
    m_watches.push_back(m_model->tapRibbonProvider->watch([this](const RibbonTagList&) { showSelection(); }));
    m_watches.push_back(m_model->templateViewModelProvider->watch(
        [this](const TemplateModel&) { scheduleSpreadsheetStep(m_model->allRibbonProvider->getLastState()); }));
    showElements(list->getLastState());
}

void EditorBoard::scheduleSpreadsheetStep(const EditRibbonViews& views)
{
    if (!m_model->excelRibbonModel)
        return;
    // A spreadsheet element made again from a stored record (undo, redo, a reload) carries no
    // parsed sheets; the tab's data source gives them back.
    runAfter(this, kSpreadsheetStepMs, [views, source = *m_model->excelRibbonModel] {
        EditAllRibbonExcel::updateExcelSheets(views, source);
    });
}

void EditorBoard::showElements(const EditRibbonViews& views)
{
    // The same views in the same order (an undo that moved elements, a publish after sorting):
    // their board elements, frames and watches stand.
    if (views == m_views && !m_elements.isEmpty()) {
        showSelection();
        return;
    }
    QHash<QString, Shown> kept;
    kept.reserve(views.size());
    QList<std::shared_ptr<const LabelBoardElement>> drawn;
    drawn.reserve(views.size());
    std::vector<const RibbonBoardElement*> order;
    order.reserve(size_t(views.size()));
    m_orderChanged = m_orderChanged || views.size() != m_views.size();
    for (int i = 0; i < views.size(); ++i) {
        const auto& view = views.at(i);
        if (!m_orderChanged && m_views.at(i) != view)
            m_orderChanged = true;
        Shown shown = m_elements.take(view->ribbonUUID);
        if (!shown.element || shown.element->view() != view) {
            shown.element = std::make_shared<RibbonBoardElement>(view);
            shown.watches = std::make_shared<std::vector<state::Subscription>>();
            // A moved frame or a changed record is drawn again.
            const RibbonBoardElement* drawnElement = shown.element.get();
            shown.watches->push_back(view->localtionViewModel()->watch(
                [this, drawnElement](const EditRibbonLocationModel&) { elementMoved(drawnElement->tag()); }));
            shown.watches->push_back(view->ribbonViewModel->watchModel([this, drawnElement] { recordChanged(*drawnElement); }));
        }
        view->build(m_holders->document.get());
        drawn.append(shown.element);
        // The spreadsheet element takes no input: it has no frame.
        order.push_back(view->typeEnum() == RibbonType::excel ? nullptr : shown.element.get());
        kept.insert(view->ribbonUUID, std::move(shown));
    }
    m_elements = std::move(kept);
    m_byTag.clear();
    m_byTag.reserve(views.size());
    m_drawnBoxes.clear();
    m_drawnBoxes.reserve(views.size());
    for (const Shown& shown : std::as_const(m_elements)) {
        m_byTag.insert(shown.element->tag(), shown.element);
        m_drawnBoxes.insert(shown.element->tag(), drawnBox(*shown.element));
    }
    m_views = views;
    m_order = std::move(order);
    m_canvas->labelBoard()->setElements(std::move(drawn));
    scheduleSpreadsheetStep(views);

    // A frame may be inside its own menu's action (Delete): it goes once that has returned.
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        const auto shown = m_elements.constFind(it.key());
        if (it.value() && shown != m_elements.constEnd() && shown->element->view() == it.value()->view()) {
            ++it;
            continue;
        }
        if (it.value()) {
            it.value()->hide();
            it.value()->deleteLater();
        }
        it = m_frames.erase(it);
    }
    showSelection();
    requestSync();
}

QRectF EditorBoard::drawnBox(const RibbonBoardElement& element) const
{
    const auto& view = element.view();
    RibbonLocaltionViewModel* holder = view->localtionViewModel();
    const EditRibbonLocationModel& f = holder->state();
    const double zoom = std::max(m_model->boardZoomProvider->state(), 1e-6);
    return EditRibbonLocaltionWidget::frameBox(f, view->ribbonCombinedProvider->state(), holder->arcTextRect, zoom, 0)
        .united(element.frame());
}

void EditorBoard::repaintAround(int tag)
{
    LabelBoard* board = m_canvas->labelBoard();
    const auto element = m_byTag.value(tag);
    const auto before = m_drawnBoxes.find(tag);
    if (!element || before == m_drawnBoxes.end()) {
        board->update();
        return;
    }
    // An arc text's box follows its laid-out text, which may change as it is drawn. Its box is
    // kept all the same, for the move after it stops being one.
    if (ElementFramePaint::isArcText(element->view()->ribbonCombinedProvider->state())) {
        *before = drawnBox(*element);
        board->update();
        return;
    }
    // The outline and handles lie within half a handle of the element, the alignment highlight
    // within a hundredth of its size and its line.
    const QTransform transform = board->boardTransform();
    const auto onScreen = [&](const QRectF& box) {
        const QRectF shown = transform.mapRect(box);
        const int margin = int(std::ceil(m_frameContext->pointSize / 2 + std::max(shown.width(), shown.height()) / 100)) + 4;
        return shown.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    };
    const QRectF now = drawnBox(*element);
    // One rectangle around all that moved before the next paint: the board paints each
    // rectangle of what it is asked for apart, and many scattered ones cost more than their sum.
    m_repaintPending |= onScreen(*before) | onScreen(now);
    *before = now;
    board->update(m_repaintPending);
}

void EditorBoard::elementMoved(int tag)
{
    repaintAround(tag);
    const QList<RibbonTag> tags = m_model->tapRibbonProvider->getTapRibbosTagModel();
    if (tags.size() == 1 && tags.first().tag == tag)
        showRulerFrame();
}

void EditorBoard::recordChanged(const RibbonBoardElement& element)
{
    // What a record draws stays inside the element's frame, and a frame it changes is a move.
    repaintAround(element.tag());
    // A changed binding of a selected element changes the spreadsheet marks at once.
    const int tag = element.tag();
    const bool marked = m_marks.contains(tag);
    const bool selected = m_model->tapRibbonProvider->getTapRibbon(tag).has_value();
    const bool shouldBe = selected && showsSpreadsheetMarker(*element.view());
    if (marked == shouldBe)
        return;
    if (shouldBe) {
        showMarks();
    } else {
        m_marks.removeAll(tag);
        m_canvas->labelBoard()->setSpreadsheetMarks(m_marks);
    }
}

void EditorBoard::requestSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    // Once per turn of the event loop, however many elements changed in this one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_syncPending)
                syncFrames();
        },
        Qt::QueuedConnection);
}

EditRibbonLocaltionWidget* EditorBoard::makeFrame(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    auto* frame = new EditRibbonLocaltionWidget(view, m_frameContext, m_canvas->labelBoard());
    frame->show();
    return frame;
}

QRectF EditorBoard::viewedArea() const
{
    const double zoom = m_model->boardZoomProvider->state();
    const LabelBoard* board = m_canvas->labelBoard();
    // Widened by a frame's margin and a little more for the arc texts.
    const double margin = m_frameContext->pointSize / zoom;
    return board->boardTransform().inverted().mapRect(QRectF(board->rect())).adjusted(-2 * margin, -2 * margin, 2 * margin,
                                                                                      2 * margin);
}

void EditorBoard::syncFrames()
{
    m_syncPending = false;
    if (!(m_model->boardZoomProvider->state() > 0))
        return;
    // Frames in a gesture, editing or with their menu open stay, wherever their element is.
    QSet<QString> wanted;
    for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it)
        if (it.value() && it.value()->isBusy())
            wanted.insert(it.key());
    if (!m_hovered.isEmpty())
        wanted.insert(m_hovered);

    QHash<QString, QPointer<EditRibbonLocaltionWidget>> frames;
    std::vector<EditRibbonLocaltionWidget*> ordered;
    std::vector<char> made;
    for (int i = 0; i < m_views.size() && ordered.size() < size_t(wanted.size()); ++i) {
        const auto& view = m_views.at(i);
        if (!m_order.at(size_t(i)) || !wanted.contains(view->ribbonUUID))
            continue;
        QPointer<EditRibbonLocaltionWidget> frame = m_frames.take(view->ribbonUUID);
        const bool isNew = !frame;
        if (isNew)
            frame = makeFrame(view);
        frames.insert(view->ribbonUUID, frame);
        ordered.push_back(frame);
        made.push_back(isNew);
    }
    for (const auto& gone : std::as_const(m_frames)) {
        if (gone) {
            gone->hide();
            gone->deleteLater();
        }
    }
    m_frames = std::move(frames);

    // Stacked in layer order: a new frame goes under the nearest frame above it.
    QWidget* above = nullptr;
    for (size_t i = ordered.size(); i-- > 0;) {
        EditRibbonLocaltionWidget* frame = ordered.at(i);
        if (m_orderChanged || made.at(i)) {
            if (above)
                frame->stackUnder(above);
            else
                frame->raise();
        }
        above = frame;
    }
    m_orderChanged = false;
}

void EditorBoard::hoverAt(const QPointF& point)
{
    // The topmost element under the pointer gets the live frame, so that the press reaches it.
    // A selected element also takes the pointer in its frame's margin, where its handles lie,
    // but not on another selected element: there a press moves the selection, however the
    // handles of a dense selection overlap. Beside an element that is not selected the press is
    // the board's: it starts a rubber band.
    const double margin = m_frameContext->pointSize / (2 * std::max(m_model->boardZoomProvider->state(), 1e-6));
    const auto widened = [margin](const RibbonBoardElement& element) {
        return element.frame().adjusted(-margin, -margin, margin, margin);
    };
    const auto selected = [this](const RibbonBoardElement& element) {
        return m_model->tapRibbonProvider->getTapRibbon(element.tag()).has_value();
    };
    const bool onSelected = std::any_of(m_order.cbegin(), m_order.cend(), [&](const RibbonBoardElement* element) {
        return element && element->frame().contains(point) && selected(*element);
    });
    QString under;
    for (int i = int(m_views.size()); i-- > 0 && under.isEmpty();) {
        const RibbonBoardElement* element = m_order.at(size_t(i));
        if (element && (element->frame().contains(point)
                        || (!onSelected && widened(*element).contains(point) && selected(*element))))
            under = m_views.at(i)->ribbonUUID;
    }
    if (under == m_hovered)
        return;
    m_hovered = under;
    syncFrames();
}

QString EditorBoard::toolTipAt(const QPointF& point) const
{
    // The topmost element whose box holds the point speaks; the margins round it say nothing, nor
    // does an element edited in place, whose drawing the editor covers.
    for (int i = int(m_views.size()); i-- > 0;) {
        const RibbonBoardElement* element = m_order.at(size_t(i));
        if (!element || !element->frame().contains(point))
            continue;
        return element->view()->doubleTapRibbonViewModelProvider->state() ? QString() : element->toolTip();
    }
    return {};
}

void EditorBoard::placeFrames()
{
    for (const auto& frame : std::as_const(m_frames))
        if (frame)
            frame->place();
}

EditRibbonLocaltionWidget* EditorBoard::frameOf(const QString& ribbonUUID)
{
    const auto shown = m_elements.constFind(ribbonUUID);
    const bool reachable = shown != m_elements.constEnd() && shown->element->view()->typeEnum() != RibbonType::excel
                           && shown->element->frame().intersects(viewedArea());
    if (reachable && (m_hovered != ribbonUUID || !m_frames.value(ribbonUUID))) {
        m_hovered = ribbonUUID;
        syncFrames();
    } else if (m_syncPending) {
        syncFrames();
    }
    return m_frames.value(ribbonUUID);
}

void EditorBoard::paintSelection(QPainter& painter) const
{
    m_repaintPending = QRect();
    const double zoom = m_model->boardZoomProvider->state();
    const QList<int> selected = m_model->tapRibbonProvider->getTapRibbosTags();
    if (!(zoom > 0) || (selected.isEmpty() && m_alignedTags.isEmpty()))
        return;
    const LabelBoard* board = m_canvas->labelBoard();
    const QTransform transform = board->boardTransform();
    const QRectF dirty = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(board->rect());
    const double p = m_frameContext->pointSize;
    const ElementFramePaint::HandleStamp handle = ElementFramePaint::handleStamp(qRound(p), board->devicePixelRatioF());
    const auto paintOne = [&](const RibbonBoardElement& element, bool isSelected, bool isAligned) {
        const auto& view = element.view();
        if (m_frames.value(view->ribbonUUID))
            return;
        RibbonLocaltionViewModel* holder = view->localtionViewModel();
        // Read in place: a large selection is drawn at every paint.
        const EditRibbonLocationModel& f = holder->state();
        const CombinedModel& summary = view->ribbonCombinedProvider->state();
        // Laid out as the live frame lays itself out, to its whole pixels.
        const QRectF box = EditRibbonLocaltionWidget::frameBox(f, summary, holder->arcTextRect, zoom, p);
        const QRectF onScreen = transform.mapRect(box);
        const QRect geometry(qRound(onScreen.left()), qRound(onScreen.top()), qRound(onScreen.width()), qRound(onScreen.height()));
        if (!QRectF(geometry).intersects(dirty))
            return;
        const QRectF area(geometry);
        const QRectF inside(area.topLeft() + QPointF((f.x - box.x()) * zoom, (f.y - box.y()) * zoom),
                            QSizeF(f.width * zoom, f.height * zoom));
        if (isSelected) {
            ElementFramePaint::paintOutline(painter, summary, f, area, inside, p, zoom);
            // Held const: a loop over the shared list itself would copy it for each element.
            const QList<GesDragDotRules::DragDot> handles = ElementFramePaint::shownHandles(summary, f);
            for (const GesDragDotRules::DragDot dot : handles) {
                const QRect square = ElementFramePaint::handleSquare(dot, QRectF(QPointF(), area.size()), p).toRect();
                painter.drawPixmap(square.topLeft() + geometry.topLeft() + handle.offset, handle.picture);
            }
        }
        if (isAligned)
            ElementFramePaint::paintHighlight(painter, f, inside, zoom);
    };
    // In layer order, as the elements are stacked.
    const QSet<int> selectedSet(selected.begin(), selected.end());
    for (const RibbonBoardElement* element : m_order) {
        if (!element)
            continue;
        const int tag = element->tag();
        const bool isSelected = selectedSet.contains(tag);
        const bool isAligned = m_alignedTags.contains(tag);
        if (isSelected || isAligned)
            paintOne(*element, isSelected, isAligned);
    }
}

void EditorBoard::showRulerFrame()
{
    // The rulers mark the extent of a selection of exactly one element.
    const QList<int> tags = m_model->tapRibbonProvider->getTapRibbosTags();
    std::optional<QRectF> frame;
    if (tags.size() == 1) {
        if (const auto element = m_byTag.value(tags.first()))
            frame = element->frame();
    }
    m_canvas->setSelectionFrame(frame);
}

void EditorBoard::showSelection()
{
    // The board draws the selection's outlines and handles: again around the elements whose
    // selection came or went.
    const QList<int> tags = m_model->tapRibbonProvider->getTapRibbosTags();
    QSet<int> selected(tags.begin(), tags.end());
    for (const QSet<int>* set : {&m_shownSelection, &selected})
        for (const int tag : *set)
            if (m_shownSelection.contains(tag) != selected.contains(tag))
                repaintAround(tag);
    m_shownSelection = std::move(selected);
    showRulerFrame();
    showMarks();
    requestSync();
}

void EditorBoard::showMarks()
{
    QList<int> marks;
    for (const int tag : m_model->tapRibbonProvider->getTapRibbosTags())
        if (const auto element = m_byTag.value(tag); element && showsSpreadsheetMarker(*element->view()))
            marks.append(tag);
    m_marks = marks;
    m_canvas->labelBoard()->setSpreadsheetMarks(std::move(marks));
}

EditorBoard::~EditorBoard() = default;

void EditorBoard::newImage(const QString& path, const QSizeF& imageSize, bool isLocal)
{
    EditorBoardImage::newImage(m_model->allRibbonProvider, path, imageSize, isLocal, labelFolder ? labelFolder() : QString(),
                               cropPicture);
}

void EditorBoard::showGuides(QList<GuideSegments> guides, QList<int> alignedTags, bool labelSnapped)
{
    // The highlights of the elements that are no longer or newly aligned are drawn again.
    for (const QList<int>* tags : {&m_alignedTags, &alignedTags})
        for (const int tag : *tags)
            if (m_alignedTags.contains(tag) != alignedTags.contains(tag))
                repaintAround(tag);
    m_alignedTags = std::move(alignedTags);
    m_canvas->labelBoard()->setGuides(std::move(guides), labelSnapped);
    for (const auto& frame : std::as_const(m_frames))
        if (frame)
            frame->update();
    requestSync();
}
