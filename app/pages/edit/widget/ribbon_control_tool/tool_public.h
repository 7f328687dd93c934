#pragma once
// The building blocks every property panel shares: the scroll area and its column, the panel
// frame, the long-text box and the full-width text button.
#include "widget/input/text_input_box.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

// Makes `panel` a frameless scroll area without bars: the controls take the panel's whole inner
// width and the wheel scrolls.
void setUpToolPanel(QScrollArea* panel);
// A column on `content` without margins or spacing, for a panel's rows.
QVBoxLayout* toolColumn(QWidget* content);

// The frame around a panel's content on the panel ground; 20 on every side unless `padding`
// is given. It carries `key` (the element's ribbonUUID, "" for the tips panel) as the property
// "panelKey", so a host can tell whether a panel still belongs to the selected element.
QWidget* toolWidget(QWidget* content, const QString& key, std::optional<QMargins> padding = std::nullopt,
                    QWidget* parent = nullptr);
QString toolWidgetKey(const QWidget* frame);

struct ToolInputTextArgs {
    std::optional<double> height;  // 200 when none
    std::function<void(const QString&)> onTapOutside;
    QString placeholder;
};

// The multi-line box for long content, 500 wide (narrowed by the panel) and `height` high.
TextInputBox* toolInputText(bool autofocus, TextController* controller, std::function<void()> onFocus,
                            std::function<void(const QString&)> onChanged, std::function<void()> onBlur,
                            ToolInputTextArgs args = {}, QWidget* parent = nullptr);

// A white button as wide as the panel and 40 high showing a message key's text.
QWidget* toolBtn(std::function<void()> onTap, const QString& key, QWidget* parent = nullptr);
