#pragma once
// The typographic controls that the text, serial-number and date panels share: the font size
// field, the font picker and the style block (style buttons, arrangement switch with its arc
// angle slider, alignment switch, character and line spacing fields). Each control shows its
// own field of the element's view model and edits it in the panels' order (setter, re-measure
// where the size depends on it, one undo step).
#include "pages/edit/provider/edit_all_ribbon.h"

#include <QWidget>

#include <memory>

template <class View>
struct TextStyleContext {
    std::shared_ptr<View> view;
    std::shared_ptr<EditAllRibbon> list;
    // Typed values of the number fields rounded to one decimal when the entry ends.
    bool roundTypedValues = true;
    // The line spacing arrows start from the element's spacing (else from 0) when the field
    // holds no number.
    bool lineSpacingBaseIsElement = false;
};

namespace TextStyleControls {

inline constexpr double kFontSizeMin = 2;
inline constexpr double kFontSizeMax = 40;
inline constexpr double kWordSpacingMax = 5;
inline constexpr double kLineSpacingLimit = 5;
inline constexpr qint64 kArcMeasureMs = 50;

template <class View>
QWidget* fontSizeField(const TextStyleContext<View>& context, QWidget* parent = nullptr);
template <class View>
QWidget* fontPicker(const TextStyleContext<View>& context, QWidget* parent = nullptr);
template <class View>
QWidget* styleBlock(const TextStyleContext<View>& context, QWidget* parent = nullptr);

// Choosing arrangement `value` (0 horizontal, 1 vertical, 2 arc) for the element.
template <class View>
void chooseTextDir(const TextStyleContext<View>& context, int value);

} // namespace TextStyleControls
