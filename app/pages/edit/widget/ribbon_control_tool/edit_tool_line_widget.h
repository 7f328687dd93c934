#pragma once
// The property panel of one selected line element: solid or dashed, the line width (which also
// sizes the frame across the line) and the dash gap.
#include <QScrollArea>

#include <memory>

#include "shared/state/subscription.h"

class EditAllRibbon;
class EditLineRibbonViewModel;
class EditRibbonBaseWidget;
class LineStyleBlock;

class EditToolLineWidget : public QScrollArea {
    Q_OBJECT
public:
    // Board units per millimetre of the width rule.
    static constexpr double kDotsPerMm = 203 / 25.4;
    // The frame is this much thicker than the stroke, in millimetres.
    static constexpr double kFrameAllowanceMm = 0.85;

    EditToolLineWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                       QWidget* parent = nullptr);
    ~EditToolLineWidget() override;

    LineStyleBlock* styleBlock() const { return m_block; }

    void chooseDotted(bool dotted);
    void commitThickness(double millimetres);
    void commitGap(double millimetres);

    // The frame's extent across a line drawn `millimetres` thick, in board units.
    static double frameThickness(double millimetres);

private:
    EditLineRibbonViewModel* holder() const;

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    LineStyleBlock* m_block = nullptr;
    state::Subscription m_watch;
};

// The line panel of `view`; an empty box when the view is not a line element's.
QWidget* editLineToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            QWidget* parent = nullptr);
