#pragma once
// The layer and alignment bar between the canvas and the property panel: six alignments, two
// distributions and four layer moves of the selected elements. Buttons are grey while they have
// too few elements to work on (distributing needs three).
#include "pages/edit/editor_board_tool_widget/editor_board_tool_services.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class EditorBoardModel;
class LayerBtnWidget;

class RibbonLayerToolWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 12;

    RibbonLayerToolWidget(std::shared_ptr<EditorBoardModel> board, LayerCommands commands, QWidget* parent = nullptr);

    LayerBtnWidget* button(int index) const { return m_buttons[index]; }

    // The fewest selected elements button `index` works on.
    static int neededSelection(int index);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();

    std::shared_ptr<EditorBoardModel> m_board;
    LayerCommands m_commands;
    LayerBtnWidget* m_buttons[kButtonCount] = {};
    state::Subscription m_watch;
};
