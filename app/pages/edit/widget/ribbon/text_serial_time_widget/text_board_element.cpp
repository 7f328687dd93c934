/*
 * Draws text, serial-number and time elements through one class, although each kind has its own
 * view and view model types. make picks those types by the element's kind and hides them behind a
 * Source. paintContent asks the source for a fresh snapshot on each paint and draws it
 * horizontally, vertically or along an arc. Each direction also calls verticalDrawn, with the size
 * of the block or with none, which keeps the fitting state in step with what is shown.
 */
#include "pages/edit/widget/ribbon/text_serial_time_widget/text_board_element.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_painter.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon/text_serial_time_widget/horizontal_text_renderer.h"
#include "pages/edit/widget/ribbon/text_serial_time_widget/vertical_text_renderer.h"

#include <QPainter>

namespace {

constexpr qint64 kVerticalFitDelayMs = 100;

// Binds Source to one view type and its view model type, so that the element needs to know
// neither. A type fits as Holder if it offers the calls made below; the text is passed in as a
// function because each kind gets it by a different call.
template <class View, class Holder>
class TypedSource : public TextBoardElement::Source {
public:
    TypedSource(std::shared_ptr<View> view, std::function<QString(Holder&)> text)
        : m_view(std::move(view))
        , m_text(std::move(text))
    {
    }

    TextBoardElement::Shown shown() const override
    {
        Holder& holder = *m_view->textViewModel();
        const auto m = holder.lastState();
        // These values fill Shown by position and must follow the order of its fields: two swapped
        // flags or two swapped gaps would still compile.
        return {m_text(holder), holder.getTextStyle(), m.textDir, m.textAlignment, m.antiWhite, m.angel,
                m.isUnderline, m.isStrikethrough, holder.lineSpacingConvert(m.lineSpacing), m.wordSpacing};
    }

    // Runs on each paint, so a flag on the view limits the fitting. The first vertical paint sets
    // the flag and schedules the fit, later ones just report their block, and a paint in another
    // direction clears the flag, so that the next vertical paint fits again.
    void verticalDrawn(const std::optional<QSizeF>& block) const override
    {
        Holder& holder = *m_view->textViewModel();
        if (!block) {
            holder.wrapKey().clear();
            m_view->isVerticalFitted = false;
            return;
        }
        holder.wrapKey().report(*block);
        if (m_view->isVerticalFitted)
            return;
        m_view->isVerticalFitted = true;
        // The weak pointer keeps a waiting call from prolonging the view's life. If the view is
        // gone when the delay ends, nothing is fitted.
        std::weak_ptr<View> weak = m_view;
        appClock().schedule(kVerticalFitDelayMs, [weak] {
            const std::shared_ptr<View> view = weak.lock();
            Holder* holder = view ? view->textViewModel() : nullptr;
            if (!holder)
                return;
            // The view model may not have its location provider yet, so it gets the view's before
            // the fit.
            if (!holder->locationProvider())
                holder->assignLocationProvider(view->locationProvider);
            holder->fitVerticalSize(view->localtionViewModel()->getLastState().rotation, true);
        });
    }

private:
    std::shared_ptr<View> m_view;
    std::function<QString(Holder&)> m_text;
};

template <class View, class Holder>
std::unique_ptr<TextBoardElement::Source> sourceOf(const std::shared_ptr<EditRibbonBaseWidget>& view,
                                                   std::function<QString(Holder&)> text)
{
    auto typed = std::dynamic_pointer_cast<View>(view);
    // Checked once here, since TypedSource uses the view and its view model without a test of its
    // own.
    if (!typed || !typed->textViewModel())
        return nullptr;
    return std::make_unique<TypedSource<View, Holder>>(std::move(typed), std::move(text));
}

} // namespace

std::shared_ptr<TextBoardElement> TextBoardElement::make(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    std::unique_ptr<Source> source;
    switch (view->typeEnum()) {
    case RibbonType::text:
        source = sourceOf<EditTextRibbonWidget, EditTextRibbonViewModel>(
            view, [](EditTextRibbonViewModel& h) { return h.getContent(); });
        break;
    case RibbonType::serial:
        // The number of the label being printed.
        source = sourceOf<EditSerialRibbonWidget, EditSerialRibbonViewModel>(
            view, [](EditSerialRibbonViewModel& h) { return h.getContent(true); });
        break;
    case RibbonType::time:
        source = sourceOf<EditTimeRibbontWidget, EditTimeRibbonViewModel>(
            view, [](EditTimeRibbonViewModel& h) { return h.getFormatDateString(); });
        break;
    default:
        break;
    }
    // Covers a kind without text as well as a view whose type does not match its kind.
    if (!source)
        return nullptr;
    return std::make_shared<TextBoardElement>(view, std::move(source));
}

TextBoardElement::TextBoardElement(std::shared_ptr<EditRibbonBaseWidget> view, std::unique_ptr<Source> source)
    : ViewBoardElement(std::move(view))
    , m_source(std::move(source))
{
}

void TextBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    const Shown s = m_source->shown();
    switch (s.textDir) {
    case 0:
        m_source->verticalDrawn(std::nullopt);
        HorizontalTextRenderer::paint(painter, s.text, s.style, s.textAlignment, s.antiWhite, size);
        break;
    case 1:
        // An empty optional differs from every number, so the first vertical paint is logged too;
        // repaints at the same height are not.
        if (m_columnHeight != size.height()) {
            m_columnHeight = size.height();
            llog().d(QStringLiteral("竖直文字  constraints  ") + QString::number(size.height()));
        }
        // The renderer draws first and returns the size of its block, which is then reported.
        m_source->verticalDrawn(VerticalTextRenderer::paint(painter, s.text, s.style, s.textAlignment, s.antiWhite,
                                                            s.columnGap, s.wordSpacing, size));
        break;
    default: {
        m_source->verticalDrawn(std::nullopt);
        // The arc's model has no anti-white flag, so the ground is filled here; the other two
        // renderers fill their own.
        if (s.antiWhite)
            painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
        const CircularTextModel arc{s.text, s.style, s.angle, s.underline, s.strikethrough};
        CircularTextPainter(arc, m_view->locationProvider).paint(painter, size);
        break;
    }
    }
}
