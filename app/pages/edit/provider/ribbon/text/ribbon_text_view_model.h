#pragma once
// What the text, date-time and serial-number view models share: the style setters, the text
// style, and keeping the element's frame fitted to its text as the frame changes.
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"
#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"
#include "pages/edit/provider/ribbon/text/ribbon_wrap_key.h"
#include "pages/edit/provider/ribbon/text/text_box_fit.h"
#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include <QSizeF>
#include <QString>

#include <memory>

template <class Model>
class RibbonTextViewModel : public RibbonRecordViewModel<Model> {
public:
    explicit RibbonTextViewModel(Model key);
    // The dispose hook reaches the frame watch, so it runs while the members are alive.
    ~RibbonTextViewModel() override { this->dispose(); }

    // Each sets one field and nothing else: no clamping, measuring or undo step.
    void updateBold(bool value);
    void updateItalic(bool value);
    void updateUnderLine(bool value);
    void updateStrikethrough(bool value);
    void updateAntiWhite(bool value);
    void updateFont(const QString& value);
    void updateFontSize(double value);
    void updateTextAlignment(int value);
    void updateTextDir(int value);
    void updateAngel(double value);
    void updateWordSpacing(double value);
    void updatelineSpacing(double value);

    // The text that is measured (and, but for serial numbers in print, drawn).
    virtual QString measuredText() = 0;

    RibbonTextStyle getTextStyle();
    // The line-height factor of a line spacing for the element's direction.
    double lineSpacingConvert(double lineSpacing);
    // The measured text laid out at most maxWidth canvas dots wide.
    QSizeF fitSize(double maxWidth);
    // The layouts the renderer draws, with the style measuring uses.
    RibbonTextLayout horizontalLayout(double maxWidth);
    VerticalTextLayout verticalLayout(double maxHeight);

    // Keeps the frame fitted: horizontal text follows its wrapped height; vertical text, a
    // frame later, takes the rendered block's width + 0.001; arc text is left to the arc painter.
    void checkWH(double width, double height, double rotation);
    // A frame later, the frame's width (upright) or height (on its side) takes the rendered
    // vertical block's width when it differs, or always with onceUpdate.
    void fitVerticalSize(double rotation, bool onceUpdate = false);

    // Binds the element's frame holder: every change of its width or height runs checkWH once
    // with the frame's current values. A later call replaces the earlier binding.
    void setLocationProvider(std::shared_ptr<RibbonLocaltionViewModel> frame);
    // Takes the frame holder without listening to it (views restoring a record).
    void assignLocationProvider(std::shared_ptr<RibbonLocaltionViewModel> frame) { m_location = std::move(frame); }
    const std::shared_ptr<RibbonLocaltionViewModel>& locationProvider() const { return m_location; }

    // The vertical renderer reports its laid-out block here.
    RibbonWrapKey& wrapKey() { return m_wrapKey; }
    // The vertical block's width at its last measurement (0 before any).
    double wrapWidth() const { return m_wrapWidth; }

private:
    void frameChanged();
    void apply(const std::optional<TextBoxFit::Change>& change);
    // Runs `step` at the next turn of the event loop, while this holder lives.
    void afterNextFrame(std::function<void(RibbonTextViewModel&)> step);

    // The last measurement: a frame reaction measures the same text at the same width again.
    struct Measured {
        QString text;
        RibbonTextStyle style;
        double maxWidth = 0;
        QSizeF size;
    };
    std::optional<Measured> m_measured;
    std::shared_ptr<RibbonLocaltionViewModel> m_location;
    state::Subscription m_frameWatch;
    double m_seenWidth = 0;
    double m_seenHeight = 0;
    RibbonWrapKey m_wrapKey;
    double m_wrapWidth = 0;
};
