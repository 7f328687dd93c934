/*
 * Builds the property panel of a line element around one LineStyleBlock. Edits travel from the
 * block through the callbacks into the line's view model and end with an undo record; model
 * changes come back through the watch and refresh the block. A thickness edit also resizes the
 * frame, on whichever side lies across the line.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_line_widget.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_template_tool.h"
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_line_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

namespace {

LineStyleBlock::Values valuesOf(const LineRibbonModel& m)
{
    return {m.isDotted, m.lineThickness, m.lineGap};
}

// Turned a quarter turn, the frame was swapped: its height is the line's length and its width
// lies across it. Any other angle turns nothing, so the height lies across.
bool isOnItsSide(double rotation)
{
    // Only the third entry, the number of quarter turns, is of interest, so an empty size will do.
    // Odd means the sides were exchanged, even means they were not.
    return int(EditTemplateTool::getRotationSize(QSizeF(), rotation).at(2)) % 2 == 1;
}

} // namespace

EditToolLineWidget::EditToolLineWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                                       QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonLine"), {.topPadding = 0}));
    m_block = new LineStyleBlock(valuesOf(holder()->lastState()),
                                 {.chooseDotted = [this](bool dotted) { chooseDotted(dotted); },
                                  .commitThickness = [this](double t) { commitThickness(t); },
                                  .commitGap = [this](double gap) { commitGap(gap); }},
                                 content);
    column->addWidget(m_block);
    column->addStretch(1);
    // Set up after the block exists, since the callback writes to it.
    m_watch = holder()->watch([this](const LineRibbonModel& m) { m_block->showValues(valuesOf(m)); });

    setWidget(toolWidget(content, m_view->ribbonUUID));
}

EditToolLineWidget::~EditToolLineWidget() = default;

EditLineRibbonViewModel* EditToolLineWidget::holder() const
{
    // The callers use the result without a null test. They rely on editLineToolWidget, which tries
    // the same cast before it builds a panel.
    return dynamic_cast<EditLineRibbonViewModel*>(m_view->ribbonViewModel.get());
}

double EditToolLineWidget::frameThickness(double millimetres)
{
    // 203 / 25.4 is about 7.99 board units per millimetre. A 1 mm line gives (1 + 0.85) x 7.99,
    // about 14.8 units.
    return (millimetres + kFrameAllowanceMm) / 25.4 * 203;
}

void EditToolLineWidget::chooseDotted(bool dotted)
{
    holder()->updateDotted(dotted);
    m_list->record();
}

void EditToolLineWidget::commitThickness(double millimetres)
{
    EditLineRibbonViewModel* h = holder();
    // Committing the value already set must neither resize the frame nor leave an empty undo step.
    if (millimetres == h->lastState().lineThickness)
        return;
    RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
    // Only the extent across the line follows the width; its length stays.
    if (isOnItsSide(frame->getLastState().rotation))
        frame->updateW(frameThickness(millimetres));
    else
        frame->updateH(frameThickness(millimetres));
    // The frame and the stroke are both updated before the record, so one undo takes them back
    // together.
    h->updatelineThickness(millimetres);
    m_list->record();
}

void EditToolLineWidget::commitGap(double millimetres)
{
    holder()->updatelineGap(millimetres);
    m_list->record();
}

QWidget* editLineToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            QWidget* parent)
{
    // A null view fails the first cast, and the short circuit then keeps the second from
    // dereferencing it.
    if (!std::dynamic_pointer_cast<EditLineRibbonWidget>(view) || !dynamic_cast<EditLineRibbonViewModel*>(view->ribbonViewModel.get()))
        return new QWidget(parent);
    return new EditToolLineWidget(view, list, parent);
}
