#include "pages/edit/editor_board/editor_board.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "keyboard/keyboard_focus.h"
#include "widget/overlay/app_overlay.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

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
        for (const auto& element : std::as_const(m_elements))
            if (element->frame().contains(point))
                return true;
        return false;
    };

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
    QHash<QString, std::shared_ptr<RibbonBoardElement>> kept;
    QList<std::shared_ptr<const LabelBoardElement>> drawn;
    m_elementWatches.clear();
    for (const auto& view : views) {
        auto element = m_elements.value(view->ribbonUUID);
        if (!element)
            element = std::make_shared<RibbonBoardElement>(view);
        view->build(m_holders->document.get());
        kept.insert(view->ribbonUUID, element);
        drawn.append(element);
        // A moved frame or a changed record is drawn again.
        m_elementWatches.push_back(view->localtionViewModel()->watch([this](const EditRibbonLocationModel&) {
            m_canvas->labelBoard()->update();
            showSelection();
        }));
        m_elementWatches.push_back(view->ribbonViewModel->watchModel([this] {
            m_canvas->labelBoard()->update();
            showSelection();
        }));
    }
    m_elements = std::move(kept);
    m_canvas->labelBoard()->setElements(std::move(drawn));
    scheduleSpreadsheetStep(views);

    // One frame per view, stacked in layer order; the spreadsheet element takes no input.
    QHash<QString, QPointer<EditRibbonLocaltionWidget>> frames;
    for (const auto& view : views) {
        if (view->typeEnum() == RibbonType::excel)
            continue;
        QPointer<EditRibbonLocaltionWidget> frame = m_frames.take(view->ribbonUUID);
        if (!frame) {
            frame = new EditRibbonLocaltionWidget(view, m_frameContext, m_canvas->labelBoard());
            frame->show();
        }
        frame->raise();
        frames.insert(view->ribbonUUID, frame);
    }
    // A frame may be inside its own menu's action (Delete): it goes once that has returned.
    for (const auto& gone : std::as_const(m_frames)) {
        if (gone) {
            gone->hide();
            gone->deleteLater();
        }
    }
    m_frames = std::move(frames);
    showSelection();
}

void EditorBoard::placeFrames()
{
    for (const auto& frame : std::as_const(m_frames))
        if (frame)
            frame->place();
}

EditRibbonLocaltionWidget* EditorBoard::frameOf(const QString& ribbonUUID) const
{
    return m_frames.value(ribbonUUID);
}

void EditorBoard::showSelection()
{
    // The rulers mark the extent of a selection of exactly one element.
    const QList<RibbonTag> tags = m_model->tapRibbonProvider->getTapRibbosTagModel();
    std::optional<QRectF> frame;
    if (tags.size() == 1) {
        for (const auto& element : std::as_const(m_elements))
            if (element->tag() == tags.first().tag)
                frame = element->frame();
    }
    m_canvas->setSelectionFrame(frame);

    QList<int> marks;
    for (const RibbonTag& selected : tags)
        for (const auto& element : std::as_const(m_elements))
            if (element->tag() == selected.tag && showsSpreadsheetMarker(*element->view()))
                marks.append(selected.tag);
    m_canvas->labelBoard()->setSpreadsheetMarks(std::move(marks));
}

EditorBoard::~EditorBoard() = default;

void EditorBoard::newImage(const QString& path, const QSizeF& imageSize, bool isLocal)
{
    EditorBoardImage::newImage(m_model->allRibbonProvider, path, imageSize, isLocal, labelFolder ? labelFolder() : QString(),
                               cropPicture);
}

void EditorBoard::showGuides(QList<GuideSegments> guides, QList<int> alignedTags)
{
    m_alignedTags = std::move(alignedTags);
    m_canvas->labelBoard()->setGuides(std::move(guides));
    for (const auto& frame : std::as_const(m_frames))
        if (frame)
            frame->update();
}
