/*
 * Stacks three captioned controls in one column and turns their input into the panel's callbacks.
 * A tap or a committed number goes out through Actions, and the controls come back into line with
 * the element when the panel calls showValues. The switch does not move on a tap, so it stays on
 * the old style until that call arrives.
 */
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"

#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

LineStyleBlock::LineStyleBlock(Values values, Actions actions, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(labelWidget(QStringLiteral("editor_lineType"), {}, this));
    // Segment values carry the flag, 0 for solid and 1 for dotted, and the callback turns them
    // back with value == 1.
    m_style = new SegmentSwitch({{0, QStringLiteral("assets/icons/tool_line_solid@2x.png"), QSizeF(100, 24)},
                                 {1, QStringLiteral("assets/icons/tool_line_dotted@2x.png"), QSizeF(100, 24)}},
                                values.dotted ? 1 : 0,
                                [choose = actions.chooseDotted](int value) {
                                    if (choose)
                                        choose(value == 1);
                                },
                                this);
    column->addWidget(m_style);

    column->addWidget(labelWidget(QStringLiteral("editor_lineWidth"), {}, this));
    m_thickness = new PanelNumField({.value = values.thickness,
                                     .min = kThicknessMin,
                                     .max = kThicknessMax,
                                     .commit = actions.commitThickness},
                                    this);
    column->addWidget(m_thickness);

    column->addWidget(labelWidget(QStringLiteral("editor_lineGap"), {}, this));
    m_gap = new PanelNumField({.value = values.gap, .min = kGapMin, .max = kGapMax, .commit = actions.commitGap}, this);
    column->addWidget(m_gap);
}

void LineStyleBlock::showValues(const Values& values)
{
    // Setting the switch calls no callback, so this cannot loop back into chooseDotted; a number
    // field with the focus keeps its text.
    m_style->setValue(values.dotted ? 1 : 0);
    m_thickness->showValue(values.thickness);
    m_gap->showValue(values.gap);
}
