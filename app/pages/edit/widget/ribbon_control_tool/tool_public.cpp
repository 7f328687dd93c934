/*
 * Builds the widgets that property panels are put together from, with sizes passed through uiRatio
 * and rounded to whole pixels where a widget needs integers. A panel's content goes into a filled
 * frame that carries a key as a dynamic property, and the same property is read back later to
 * identify the frame. The text box and the button are thin set-ups of shared widgets: they fill an
 * argument struct, move the callbacks into it and fix the size afterwards.
 */
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/fill_available_width.h"
#include "widget/filled_box.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Written by toolWidget and read by toolWidgetKey; both must use the same name, or every key reads
// back empty.
constexpr const char* kPanelKey = "panelKey";

} // namespace

void setUpToolPanel(QScrollArea* panel)
{
    panel->setFrameShape(QFrame::NoFrame);
    panel->setWidgetResizable(true);
    // A column narrower than a panel's widest row (a small window at a large scale, long words)
    // gets a scroll bar to reach the row's end; otherwise none shows.
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Hiding the bar does not stop the wheel from scrolling the content.
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QVBoxLayout* toolColumn(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QWidget* toolWidget(QWidget* content, const QString& key, std::optional<QMargins> padding, QWidget* parent)
{
    auto* frame = new FilledBox(QColor::fromRgba(kEditRibbonToolWidgetBg), 0, parent);
    frame->setProperty(kPanelKey, key);
    auto* layout = new QVBoxLayout(frame);
    const int side = int(std::round(uiRatio(20)));
    // Only the default margin is scaled: a uiRatio(20) of 24.6 becomes 25 on each side, while a
    // given padding is used as it stands, so a caller has to scale it first.
    layout->setContentsMargins(padding.value_or(QMargins(side, side, side, side)));
    layout->setSpacing(0);
    layout->addWidget(content);
    return frame;
}

// A null frame and a widget without the property both give an empty string, which cannot be told
// apart from a frame whose key is "".
QString toolWidgetKey(const QWidget* frame)
{
    return frame ? frame->property(kPanelKey).toString() : QString();
}

TextInputBox* toolInputText(bool autofocus, TextController* controller, std::function<void()> onFocus,
                            std::function<void(const QString&)> onChanged, std::function<void()> onBlur,
                            ToolInputTextArgs args, QWidget* parent)
{
    TextInputBoxArgs box;
    box.controller = controller;
    const int inner = int(std::round(uiRatio(5)));
    box.padding = QMargins(inner, inner, inner, inner);
    box.placeholder = args.placeholder;
    box.style = appTextStyle({.fontSize = uiRatio(16)});
    box.autofocus = autofocus;
    box.onChanged = std::move(onChanged);
    box.onFocus = std::move(onFocus);
    box.onBlur = std::move(onBlur);
    box.onTapOutside = std::move(args.onTapOutside);
    box.cursorWidth = 1;
    auto* input = new TextInputBox(std::move(box), parent);
    // The width is only capped, so a narrow panel can shrink the box, while the height is fixed.
    input->setMaximumWidth(int(std::round(uiRatio(500))));
    input->setFixedHeight(int(std::round(uiRatio(args.height.value_or(200)))));
    return input;
}

QWidget* toolBtn(std::function<void()> onTap, const QString& key, QWidget* parent)
{
    AppButtonArgs args;
    args.title = key;
    args.height = uiRatio(40);
    args.bgColor = QColor(Qt::white);
    args.radius = uiRatio(6);
    args.titleStyle = appTextStyle({.color = kBlackColor});
    args.onTap = std::move(onTap);
    auto* button = appButton(std::move(args), parent);
    fillAvailableWidth(button);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
