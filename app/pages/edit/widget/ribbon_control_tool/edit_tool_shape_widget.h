#pragma once
// The property panel of one selected shape element: its outline kind (circle, oval, rounded
// rectangle, rectangle), fill, solid or dashed stroke, stroke width and dash gap.
#include "shared/state/subscription.h"

#include <QScrollArea>

#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class EditShapeRibbonViewModel;
class LineStyleBlock;
class SegmentSwitch;
class SwitchButton;

class EditToolShapeWidget : public QScrollArea {
    Q_OBJECT
public:
    EditToolShapeWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                        QWidget* parent = nullptr);
    ~EditToolShapeWidget() override;

    SegmentSwitch* shapeSwitch() const { return m_shape; }
    SwitchButton* fillSwitch() const { return m_fill; }
    LineStyleBlock* styleBlock() const { return m_block; }

    void chooseShape(int shape);
    void chooseFill(bool filled);
    void chooseDotted(bool dotted);
    void commitThickness(double millimetres);
    void commitGap(double millimetres);

private:
    EditShapeRibbonViewModel* holder() const;

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    SegmentSwitch* m_shape = nullptr;
    SwitchButton* m_fill = nullptr;
    LineStyleBlock* m_block = nullptr;
    state::Subscription m_watch;
};

// The shape panel of `view`; an empty box when the view is not a shape element's.
QWidget* editShapeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             QWidget* parent = nullptr);
