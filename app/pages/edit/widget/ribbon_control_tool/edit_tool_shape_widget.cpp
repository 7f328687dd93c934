/*
 * Binds the panel's controls to the shape's view model in both directions. A control's callback
 * lands in a choose or commit method, which changes the model and then has the ribbon list record
 * the step. The watch set up at the end of the constructor carries model changes back into the
 * controls. The factory at the bottom checks the types that the rest of the code relies on.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.h"

#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_shape_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/views/label_widget.h"
#include "widget/views/switch_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The fields are filled by position: dotted, thickness, gap. The constructor and the watch both
// use this mapping, so the block shows the same values when built and when updated.
LineStyleBlock::Values valuesOf(const ShapeRibbonModel& m)
{
    return {m.isDotted, m.lineThickness, m.lineGap};
}

} // namespace

EditToolShapeWidget::EditToolShapeWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                                         QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    const ShapeRibbonModel model = holder()->lastState();
    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonShape"), {.topPadding = 0}));
    m_shape = new SegmentSwitch({{int(ShapeOption::circle), QStringLiteral("assets/icons/tool_shape_circle@2x.png")},
                                 {int(ShapeOption::oval), QStringLiteral("assets/icons/tool_shape_oval@2x.png")},
                                 {int(ShapeOption::roundedRectangle), QStringLiteral("assets/icons/tool_shape_round_rect@2x.png")},
                                 {int(ShapeOption::rectangle), QStringLiteral("assets/icons/tool_shape_rect@2x.png")}},
                                model.shape, [this](int value) { chooseShape(value); }, content);
    column->addWidget(m_shape);

    auto* fillRow = new QWidget(content);
    auto* row = new QHBoxLayout(fillRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(labelWidget(QStringLiteral("editor_shapeFill"), {}, fillRow));
    row->addStretch(1);
    m_fill = switchButton([this](bool filled) { chooseFill(filled); }, model.isFilled, fillRow);
    row->addWidget(m_fill);
    column->addWidget(fillRow);

    m_block = new LineStyleBlock(valuesOf(model),
                                 {.chooseDotted = [this](bool dotted) { chooseDotted(dotted); },
                                  .commitThickness = [this](double t) { commitThickness(t); },
                                  .commitGap = [this](double gap) { commitGap(gap); }},
                                 content);
    column->addWidget(m_block);
    column->addStretch(1);
    // Registered after the three controls exist, because the callback uses them without a null
    // check.
    m_watch = holder()->watch([this](const ShapeRibbonModel& m) {
        m_shape->setValue(m.shape);
        m_fill->setValue(m.isFilled);
        m_block->showValues(valuesOf(m));
    });

    setWidget(toolWidget(content, m_view->ribbonUUID));
}

EditToolShapeWidget::~EditToolShapeWidget() = default;

// The pointer stays owned by the view. The cast gives null for another kind of view model, and
// callers use the result unchecked, so the panel must be built on a shape view.
EditShapeRibbonViewModel* EditToolShapeWidget::holder() const
{
    return dynamic_cast<EditShapeRibbonViewModel*>(m_view->ribbonViewModel.get());
}

void EditToolShapeWidget::chooseShape(int shape)
{
    // The frame is resized before the shape changes: 40 by 25 becomes 25 by 25. Other shapes leave
    // the frame alone, so going back to a rectangle keeps 25 by 25.
    if (shape == int(ShapeOption::circle)) {
        // A circle is drawn in a square: the smaller side, from the same top-left corner.
        RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
        const EditRibbonLocationModel now = frame->getLastState();
        const double side = std::min(now.width, now.height);
        frame->updateSize(QSizeF(side, side));
    }
    EditShapeRibbonViewModel* h = holder();
    h->updateShape(shape);
    // Recorded after both updates, so the step covers the new size together with the new shape.
    m_list->record();
    m_view->ribbonCombinedProvider->updateRibbonModel(h->lastState());
}

void EditToolShapeWidget::chooseFill(bool filled)
{
    holder()->updateFill(filled);
    m_list->record();
}

void EditToolShapeWidget::chooseDotted(bool dotted)
{
    holder()->updateDotted(dotted);
    m_list->record();
}

void EditToolShapeWidget::commitThickness(double millimetres)
{
    EditShapeRibbonViewModel* h = holder();
    // Confirming the stored thickness again returns before record(), so it adds no step.
    if (millimetres == h->lastState().lineThickness)
        return;
    h->updatelineThickness(millimetres);
    m_list->record();
}

void EditToolShapeWidget::commitGap(double millimetres)
{
    holder()->updatelineGap(millimetres);
    m_list->record();
}

QWidget* editShapeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             QWidget* parent)
{
    // A null view fails the first cast, and the short circuit then keeps the second test from
    // dereferencing it. The view model is tested too because the constructor reads its state at
    // once.
    if (!std::dynamic_pointer_cast<EditShapeRibbonWidget>(view)
        || !dynamic_cast<EditShapeRibbonViewModel*>(view->ribbonViewModel.get()))
        return new QWidget(parent);
    return new EditToolShapeWidget(view, list, parent);
}
