/*
 * Lays out a column of buttons from one table of icon, tooltip and command, and rebinds them
 * whenever the selection changes. The constructor makes them grey and without an action; rebuild()
 * then gives each its colour, its enabled state and an action that holds the tags selected at that
 * time. A press therefore runs the table's command on the board's element list with the tags of
 * the latest rebuild.
 */
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"
#include "pages/edit/provider/editor_board_model.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

struct LayerButton {
    const char* icon;
    const char* tooltip;
    // A pointer to member, so the table can stay constant while the command itself is read from
    // the LayerCommands object handed to the constructor.
    LayerCommand LayerCommands::*command;
};

// The order is binding: a row's position sets the button's place in the column, its index for
// button() and the selection it needs. Moving the two distribute rows means changing
// kFirstDistribute and kLastDistribute as well.
const LayerButton kLayerButtons[RibbonLayerToolWidget::kButtonCount] = {
    {"layer_align_left", "eidtor_alignLeft", &LayerCommands::moveToLeft},
    {"layer_center_horizontally", "eidtor_alignHorizontal", &LayerCommands::moveToHorizontalCenter},
    {"layer_align_right", "eidtor_alignRight", &LayerCommands::moveToRight},
    {"layer_align_top", "eidtor_alignTop", &LayerCommands::moveToTop},
    {"layer_center_vertically", "eidtor_alignVerticalCenter", &LayerCommands::moveToVerticalCenter},
    {"layer_align_bottom", "eidtor_alignBottom", &LayerCommands::moveToBottom},
    {"layer_split_horizontally", "eidtor_distributeHorizontally", &LayerCommands::horizontalDivideLayer},
    {"layer_split_vertically", "eidtor_distributeVertically", &LayerCommands::verticalDivideLayer},
    {"layer_place_on_top", "eidtor_moveTop", &LayerCommands::moveLayerTop},
    {"layer_place_on_bottom", "eidtor_moveBottom", &LayerCommands::moveLayerBottom},
    {"layer_move_up", "eidtor_moveUpOneLayer", &LayerCommands::moveLayerUp},
    {"layer_move_down", "eidtor_moveDownOneLayer", &LayerCommands::moveLayerDown},
};

constexpr int kFirstDistribute = 6;
constexpr int kLastDistribute = 7;

} // namespace

RibbonLayerToolWidget::RibbonLayerToolWidget(std::shared_ptr<EditorBoardModel> board, LayerCommands commands, QWidget* parent)
    : QWidget(parent)
    , m_board(std::move(board))
    , m_commands(std::move(commands))
{
    setFixedWidth(int(std::round(kRibbonLayerToolWidth())));
    auto* column = new QVBoxLayout(this);
    // The divider line takes the right edge.
    column->setContentsMargins(0, 0, int(std::round(uiRatio(2))), 0);
    column->setSpacing(0);
    auto* buttons = new QWidget(this);
    // The block has a fixed height that the buttons share evenly, each having stretch 1; any
    // height left in the bar goes to the stretch below the block.
    buttons->setFixedHeight(int(std::round(uiRatio(590))));
    auto* spread = new QVBoxLayout(buttons);
    spread->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = new LayerBtnWidget(QStringLiteral("assets/icons/%1@2x.png").arg(QLatin1String(kLayerButtons[i].icon)),
                                          QLatin1String(kLayerButtons[i].tooltip), QColor::fromRgba(kGrayTextColor), {}, false,
                                          buttons);
        spread->addWidget(m_buttons[i], 1, Qt::AlignHCenter);
    }
    column->addWidget(buttons);
    column->addStretch(1);
    // Covers elements that are already selected when the bar is built; the watch then handles
    // later changes.
    rebuild();
    m_watch = m_board->tapRibbonProvider->watch([this](const RibbonTagList&) { rebuild(); });
}

int RibbonLayerToolWidget::neededSelection(int index)
{
    // With two elements selected, button 0 is enabled because it needs one, while buttons 6 and 7
    // stay grey because they need three.
    return index >= kFirstDistribute && index <= kLastDistribute ? 3 : 1;
}

void RibbonLayerToolWidget::rebuild()
{
    const QList<int> tags = m_board->tapRibbonProvider->getTapRibbosTags();
    for (int i = 0; i < kButtonCount; ++i) {
        const bool enabled = tags.size() >= neededSelection(i);
        const LayerCommand command = m_commands.*(kLayerButtons[i].command);
        // Held weakly so that an action stored in a button does not keep the element list alive;
        // the press locks it and skips the command if the list is gone.
        std::weak_ptr<EditAllRibbon> list = m_board->allRibbonProvider;
        const bool distribute = neededSelection(i) > 1;
        m_buttons[i]->update(QColor::fromRgba(enabled ? kBlackColor : kGrayTextColor),
                             [command, list, tags, enabled, distribute] {
                                 // Distributing fewer than three elements has nothing to space.
                                 if (distribute && !enabled)
                                     return;
                                 // A grey alignment or layer button still gets this far, because
                                 // the button does not block taps while disabled. With nothing
                                 // selected its command is called with an empty tag list, so
                                 // commands have to accept one.
                                 const auto l = list.lock();
                                 if (command && l)
                                     command(*l, tags);
                                 llog().t(QStringLiteral("图层处理按钮"));
                             },
                             enabled);
    }
}

void RibbonLayerToolWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Has to match the right margin set in the constructor, so that the line falls in the strip
    // the layout keeps free of buttons.
    const int divider = int(std::round(uiRatio(2)));
    p.fillRect(QRect(0, 0, width() - divider, height()), QColor::fromRgba(kEditRibbonToolWidgetBg));
    p.fillRect(QRect(width() - divider, 0, divider, height()), QColor::fromRgba(kCutOffRuleColor));
}
