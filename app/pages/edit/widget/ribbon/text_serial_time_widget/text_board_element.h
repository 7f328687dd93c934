#pragma once
// A text, serial-number or date element as the label board draws it: by its text direction the
// wrapped horizontal lines, the right-first vertical columns or the arc, on a black box for
// anti-white text. Vertical text reports its laid-out block so that the frame can fit it.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"
#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include <QString>

#include <memory>
#include <optional>

class EditRibbonBaseWidget;

class TextBoardElement : public ViewBoardElement {
public:
    // What the element shows, read from its record and view model.
    struct Shown {
        QString text;
        RibbonTextStyle style;
        int textDir = 0;  // 0 horizontal, 1 vertical, any other value arc
        int textAlignment = 0;
        bool antiWhite = false;
        double angle = 0;  // the arc's signed angle in degrees
        bool underline = false;
        bool strikethrough = false;
        double columnGap = 0;  // vertical text: between columns, a multiple of the font size
        double wordSpacing = 0;  // vertical text: between characters, a multiple of the font size
    };

    // The typed reach into one kind's view and view model.
    class Source {
    public:
        virtual ~Source() = default;
        virtual Shown shown() const = 0;
        // Vertical text: report the laid-out block (none: not vertical now) and fit the frame
        // to it once per stretch of vertical display, 100 ms after it was drawn.
        virtual void verticalDrawn(const std::optional<QSizeF>& block) const = 0;
    };

    // Null for a view that shows no text.
    static std::shared_ptr<TextBoardElement> make(const std::shared_ptr<EditRibbonBaseWidget>& view);

    TextBoardElement(std::shared_ptr<EditRibbonBaseWidget> view, std::unique_ptr<Source> source);

    void paintContent(QPainter& painter, const QSizeF& size) const override;
    Shown shown() const { return m_source->shown(); }

private:
    std::unique_ptr<Source> m_source;
    // The height the vertical layout was last given: it is told once per new height.
    mutable std::optional<double> m_columnHeight;
};
