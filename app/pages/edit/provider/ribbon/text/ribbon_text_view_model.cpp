/*
 * Stores the style fields of a text record and refits the element's frame when that frame changes
 * size. A change seen by the frame watch goes through frameChanged() to checkWH(), which asks
 * TextBoxFit for the side to set, and apply() writes it back to the same frame. Horizontal text is
 * measured at once; vertical text waits one turn of the event loop and then uses the size its
 * renderer reported to m_wrapKey. Because the code writes to the frame it watches, the last seen
 * width and height decide whether another round is needed.
 */
#include "pages/edit/provider/ribbon/text/ribbon_text_view_model.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "pages/edit/models/tool/text_tool.h"

template <class Model>
RibbonTextViewModel<Model>::RibbonTextViewModel(Model key)
    : RibbonRecordViewModel<Model>(std::move(key))
{
    // A disposed holder stops listening to the frame at once.
    this->onDispose([this] { m_frameWatch.reset(); });
}

template <class Model>
void RibbonTextViewModel<Model>::updateBold(bool value)
{
    this->change([&](Model& m) { m.isBold = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateItalic(bool value)
{
    this->change([&](Model& m) { m.isObliqueness = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateUnderLine(bool value)
{
    this->change([&](Model& m) { m.isUnderline = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateStrikethrough(bool value)
{
    this->change([&](Model& m) { m.isStrikethrough = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateAntiWhite(bool value)
{
    this->change([&](Model& m) { m.antiWhite = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateFont(const QString& value)
{
    this->change([&](Model& m) { m.font = value; });
}

// The size is in millimetres; it becomes canvas dots only when the style is made.
template <class Model>
void RibbonTextViewModel<Model>::updateFontSize(double value)
{
    this->change([&](Model& m) { m.fontSize = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateTextAlignment(int value)
{
    this->change([&](Model& m) { m.textAlignment = value; });
}

// Fits already queued for vertical text test the direction again when they run, so turning the
// text away from direction 1 cancels them.
template <class Model>
void RibbonTextViewModel<Model>::updateTextDir(int value)
{
    this->change([&](Model& m) { m.textDir = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateAngel(double value)
{
    this->change([&](Model& m) { m.angel = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updateWordSpacing(double value)
{
    this->change([&](Model& m) { m.wordSpacing = value; });
}

template <class Model>
void RibbonTextViewModel<Model>::updatelineSpacing(double value)
{
    this->change([&](Model& m) { m.lineSpacing = value; });
}

template <class Model>
RibbonTextStyle RibbonTextViewModel<Model>::getTextStyle()
{
    return RibbonTextStyleTool::of(this->state());
}

template <class Model>
double RibbonTextViewModel<Model>::lineSpacingConvert(double lineSpacing)
{
    return TextTool::lineSpacingConvert(this->state().textDir, lineSpacing);
}

template <class Model>
QSizeF RibbonTextViewModel<Model>::fitSize(double maxWidth)
{
    const QString text = measuredText();
    const RibbonTextStyle style = getTextStyle();
    // One result is kept, and it is reused only when text, style and width all match exactly.
    // Anything new that affects the measurement must be part of this comparison, or a stale size
    // would be returned.
    if (!m_measured || m_measured->maxWidth != maxWidth || m_measured->text != text || !(m_measured->style == style))
        m_measured = Measured{text, style, maxWidth, RibbonTextLayout(text, style, maxWidth).size()};
    const QSizeF size = m_measured->size;
    // Built only when printed: every text of a label is fitted as it opens.
    if (llog().passes())
        llog().t(QStringLiteral("当前字体大小： %1  width:[%2]  需要大小：%3 × %4")
                     .arg(this->state().fontSize)
                     .arg(maxWidth)
                     .arg(size.width())
                     .arg(size.height()),
                 QStringLiteral("tool"));
    return size;
}

// Laid out afresh on each call, unlike fitSize(), which keeps only the size.
template <class Model>
RibbonTextLayout RibbonTextViewModel<Model>::horizontalLayout(double maxWidth)
{
    return RibbonTextLayout(measuredText(), getTextStyle(), maxWidth);
}

// For vertical text the converted line spacing is the gap between columns, not the step between
// characters.
template <class Model>
VerticalTextLayout RibbonTextViewModel<Model>::verticalLayout(double maxHeight)
{
    return VerticalTextLayout(measuredText(), getTextStyle(), lineSpacingConvert(this->state().lineSpacing), maxHeight);
}

template <class Model>
void RibbonTextViewModel<Model>::apply(const std::optional<TextBoxFit::Change>& change)
{
    if (!change || !m_location)
        return;
    if (change->side == TextBoxFit::Side::width)
        m_location->updateW(change->value);
    else
        m_location->updateH(change->value);
}

template <class Model>
void RibbonTextViewModel<Model>::afterNextFrame(std::function<void(RibbonTextViewModel&)> step)
{
    // The queued step holds a shared holder only weakly, so waiting for it does not prolong the
    // holder's life.
    std::weak_ptr<state::Holder<Model>> weak = this->weak_from_this();
    RibbonTextViewModel* self = weak.expired() ? this : nullptr;  // a holder not owned by a family
    appClock().schedule(0, [weak, self, step = std::move(step)] {
        std::shared_ptr<state::Holder<Model>> strong = weak.lock();
        RibbonTextViewModel* holder = strong ? static_cast<RibbonTextViewModel*>(strong.get()) : self;
        if (holder && !holder->disposed())
            step(*holder);
    });
}

template <class Model>
void RibbonTextViewModel<Model>::checkWH(double width, double height, double rotation)
{
    if (!m_location) {
        llog().w(QStringLiteral("text element refit before its frame was bound"));
        return;
    }
    switch (this->state().textDir) {
    case 0:
        // For an upright 300 × 50 frame whose text is 96 high when wrapped at 300, this sets the
        // height to 96 and leaves the width alone.
        apply(TextBoxFit::horizontal([this](double maxWidth) { return fitSize(maxWidth); }, width, height, rotation));
        break;
    case 1:
        // The width and height passed in are not used here: the frame is read again when the step
        // runs, while the rotation stays the one given at the call.
        afterNextFrame([rotation](RibbonTextViewModel& self) {
            const auto block = self.m_wrapKey.laidOutSize();
            if (!block || !self.m_location || self.state().textDir != 1)
                return;
            self.m_wrapWidth = block->width();
            const EditRibbonLocationModel frame = self.m_location->getLastState();
            // A block 80 wide sets an upright frame to 80.001, even if it has that width already.
            // The repeated value matches m_seenWidth in frameChanged(), so the rounds end there.
            self.apply(TextBoxFit::vertical(self.m_wrapWidth, 0.001, frame.width, frame.height, rotation, true));
        });
        break;
    default:
        break;
    }
}

// Adds no margin, unlike checkWH(). With a block 80 wide and an upright frame at 80.001, this
// writes 80; on a watched frame that counts as a width change, and checkWH() then brings back
// 80.001 a turn later.
template <class Model>
void RibbonTextViewModel<Model>::fitVerticalSize(double rotation, bool onceUpdate)
{
    // A fit asked for while the text was vertical, not for the arrangement it has since taken.
    afterNextFrame([rotation, onceUpdate](RibbonTextViewModel& self) {
        const auto block = self.m_wrapKey.laidOutSize();
        if (!block || !self.m_location || self.state().textDir != 1)
            return;
        llog().e(QStringLiteral("wrapKey size = %1 × %2").arg(block->width()).arg(block->height()));
        self.m_wrapWidth = block->width();
        const EditRibbonLocationModel frame = self.m_location->getLastState();
        self.apply(TextBoxFit::vertical(self.m_wrapWidth, 0, frame.width, frame.height, rotation, onceUpdate));
    });
}

template <class Model>
void RibbonTextViewModel<Model>::setLocationProvider(std::shared_ptr<RibbonLocaltionViewModel> frame)
{
    // The old watch ends before the frame is replaced, so the former frame can no longer trigger a
    // refit. Passing null just unbinds.
    m_frameWatch.reset();
    m_location = std::move(frame);
    if (!m_location)
        return;
    // The current size counts as already seen: binding itself refits nothing, only later changes
    // do.
    const EditRibbonLocationModel now = m_location->getLastState();
    m_seenWidth = now.width;
    m_seenHeight = now.height;
    m_frameWatch = m_location->watch([this](const EditRibbonLocationModel&) { frameChanged(); });
}

template <class Model>
void RibbonTextViewModel<Model>::frameChanged()
{
    if (!m_location)
        return;
    // The frame is read again before each reaction: the first may have changed it.
    const std::shared_ptr<RibbonLocaltionViewModel> frame = m_location;
    EditRibbonLocationModel f = frame->getLastState();
    if (f.height != m_seenHeight) {
        // Stored before the refit, so a notification raised by the refit's own write does not see
        // this height as new again.
        m_seenHeight = f.height;
        checkWH(f.width, f.height, f.rotation);
        f = frame->getLastState();
    }
    if (f.width != m_seenWidth) {
        m_seenWidth = f.width;
        // Widening an upright horizontal frame from 200 to 300 may lower its text from 96 to 48.
        // Writing 48 is a height change of its own, but measuring again at 300 gives 48, so
        // nothing more is written.
        checkWH(f.width, f.height, f.rotation);
    }
}

// The member bodies live in this source file, so each record type needs its instantiation here;
// another type would fail to link without one.
template class RibbonTextViewModel<TextRibbonModel>;
template class RibbonTextViewModel<TimeRibbonModel>;
template class RibbonTextViewModel<SerialRibbonModel>;
