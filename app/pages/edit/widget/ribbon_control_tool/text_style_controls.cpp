/*
 * Builds the text controls that the text, serial and time elements share and carries their input
 * to the element's view model. Most controls go through edit, which sets the value, re-measures
 * the frame where asked and records an undo step. The record is the shared state: StyleBlock and
 * FontPickerBox watch it and refresh from it, so a user's change and an undo take the same way
 * back to the screen. The arc arrangement and its angle bypass edit, because their frame is
 * measured only after a delay, and later runs that measuring and the recording.
 */
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"

#include "common/clock/clock.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/ribbon/element_refit.h"
#include "pages/edit/widget/public_widget/slider_drop_widget.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "pub/font_select_list_widget.h"
#include "widget/kit_text.h"
#include "widget/qty/input_num_widget.h"
#include "widget/views/label_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace TextStyleControls {
namespace {

// The view model may be null: edit and chooseTextDir then do nothing, while the two widgets and
// the size field read its record as they are built and need it to exist.
template <class View>
auto* holderOf(const TextStyleContext<View>& context)
{
    return context.view->textViewModel();
}

template <class View>
void remeasure(const TextStyleContext<View>& context)
{
    context.view->updateSizeAfterChangeContent();
}

// `measure` is for changes that alter the room the text needs, such as font, size and spacing;
// without it an empty function makes PanelEdit::apply skip the re-measure.
template <class View>
void edit(const TextStyleContext<View>& context, const std::function<void()>& set, bool measure)
{
    auto* holder = holderOf(context);
    if (!holder)
        return;
    PanelEdit::apply(*holder, *context.list, set, measure ? std::function<void()>([context] { remeasure(context); })
                                                         : std::function<void()>());
}

// Runs `step` after delayMs while the element's view lives; the edit that started it belongs
// to the element, not to the panel, which may be gone by then.
template <class View>
void later(const TextStyleContext<View>& context, qint64 delayMs, std::function<void(const TextStyleContext<View>&)> step)
{
    // A context shares ownership of its view and list, so capturing it would keep both alive until
    // the timer fires. The two flags are copied and the context is put together again from what
    // still exists.
    std::weak_ptr<View> weakView = context.view;
    std::weak_ptr<EditAllRibbon> weakList = context.list;
    const bool round = context.roundTypedValues;
    const bool base = context.lineSpacingBaseIsElement;
    appClock().schedule(delayMs, [weakView, weakList, round, base, step = std::move(step)] {
        const auto view = weakView.lock();
        const auto list = weakList.lock();
        if (view && list && !list->disposed())
            step(TextStyleContext<View>{view, list, round, base});
    });
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

double roundedToOneDecimal(double value)
{
    return std::round(value * 10) / 10;
}

// A number field whose every commit (Enter, loss of focus, click outside, an arrow) reports the
// clamped value once through `commit`; typing alone changes nothing.
InputNumFrame* numberField(TextController* controller, double base, double min, double max, bool round,
                           std::function<void(double)> commit, QWidget* parent)
{
    // A nullopt report commits nothing, so the element keeps its value.
    auto report = [commit](std::optional<QtyValue> value) {
        if (value)
            commit(value->toDouble());
    };
    InputNumArgs args;
    args.canDecimal = true;
    args.textFileCheckDecimalPlaces = round;
    args.controller = controller;
    args.onQtyUpChanged = [commit](QtyValue value) { commit(value.toDouble()); };
    args.onQtyDownChanged = [commit](QtyValue value) { commit(value.toDouble()); };
    InputNumFrame* field = inputNumWiget(QtyValue(base), QtyValue(max), QtyValue(min), report, {}, report, uiRatio(360),
                                         QtyValue(0.1), args, parent);
    // 360 at most; the panel narrows it to its own width.
    field->setMinimumWidth(0);
    field->setMaximumWidth(int(std::round(uiRatio(360))));
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

QWidget* captioned(const QString& key, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(labelWidget(key, {}, box));
    // The box takes over the control, so deleting the box deletes the control with it;
    // showArcSlider relies on that.
    control->setParent(box);
    column->addWidget(control);
    return box;
}

// The font drop-down, built again whenever the element's font changes.
template <class View>
class FontPickerBox : public QWidget {
public:
    FontPickerBox(TextStyleContext<View> context, QWidget* parent)
        : QWidget(parent)
        , m_context(std::move(context))
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        auto* holder = holderOf(m_context);
        m_font = holder->lastState().font;
        rebuild();
        // The watch also sees changes made elsewhere, and comparing with m_font keeps the other
        // edits of the record from rebuilding the list.
        m_watch = holder->watch([this](const auto& model) {
            if (model.font != m_font) {
                m_font = model.font;
                rebuild();
            }
        });
    }

private:
    void rebuild()
    {
        // deleteLater keeps the old picker alive until the event loop runs again, so a pick that
        // leads here through updateFont does not destroy the widget whose callback is still
        // running.
        if (m_picker)
            m_picker->deleteLater();
        // An empty name in the record stands for the system font. It is shown under its translated
        // caption, and the callback turns that caption back into the empty name, so the
        // translation does not get into the record.
        const QString shown = m_font.isEmpty() ? kitText(QStringLiteral("editor_systemFont")) : m_font;
        TextStyleContext<View> context = m_context;
        m_picker = fontSelectListWidget(
            [context](int, const FontModel& font) {
                const QString name = font.name == kitText(QStringLiteral("editor_systemFont")) ? QString() : font.name;
                auto* holder = holderOf(context);
                // Picking the font it has already re-fits nothing and records nothing.
                edit(context, [holder, name] { holder->updateFont(name); }, true);
            },
            shown, uiRatio(45), uiRatio(45) * 5, uiRatio(300), this);
        m_layout->addWidget(m_picker);
    }

    TextStyleContext<View> m_context;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_picker = nullptr;
    QString m_font;
    state::Subscription m_watch;
};

// The style block: follows every change of the element's record.
template <class View>
class StyleBlock : public QWidget {
public:
    StyleBlock(TextStyleContext<View> context, QWidget* parent)
        : QWidget(parent)
        , m_context(std::move(context))
    {
        auto* holder = holderOf(m_context);
        const auto model = holder->lastState();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        auto* buttons = new QWidget(this);
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        // The index runs through the whole class: this list, flags in show, m_shown and the switch
        // in toggleStyle must keep the same order. Index 4, the highlight button, stands for
        // antiWhite.
        const char* const styles[] = {"tool_text_bold", "tool_text_italic", "tool_text_underline", "tool_text_line",
                                      "tool_text_highlight"};
        for (int i = 0; i < 5; ++i) {
            StyleBtn::Args args;
            args.icon = QStringLiteral("assets/icons/%1@2x.png").arg(QLatin1String(styles[i]));
            args.tint = true;
            args.onTap = [this, i] { toggleStyle(i); };
            m_styleButtons[i] = new StyleBtn(std::move(args), buttons);
            if (i > 0)
                row->addStretch(1);
            row->addWidget(m_styleButtons[i]);
        }
        column->addWidget(captioned(QStringLiteral("editor_textSyle"), buttons, this));

        // The segment values are the record's textDir: 0 horizontal, 1 vertical, 2 arc. The choice
        // goes to chooseTextDir and not through edit, since it resizes the frame by its own rules.
        m_dir = new SegmentSwitch({{0, QStringLiteral("assets/icons/tool_text_horizontal@2x.png")},
                                   {1, QStringLiteral("assets/icons/tool_text_vertical@2x.png")},
                                   {2, QStringLiteral("assets/icons/tool_text_curve@2x.png")}},
                                  model.textDir, [this](int value) { chooseTextDir(m_context, value); });
        column->addWidget(captioned(QStringLiteral("editor_textDirection"), m_dir, this));
        // An empty slot holds the place under the direction switch, so the arc slider can come and
        // go without disturbing the order of the column.
        m_arcSlot = new QVBoxLayout;
        m_arcSlot->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_arcSlot);

        m_align = new SegmentSwitch({{0, QStringLiteral("assets/icons/tool_text_align_left@2x.png")},
                                     {1, QStringLiteral("assets/icons/tool_text_align_center@2x.png")},
                                     {2, QStringLiteral("assets/icons/tool_text_align_right@2x.png")}},
                                    model.textAlignment, [this](int value) {
                                        auto* h = holderOf(m_context);
                                        edit(m_context, [h, value] { h->updateTextAlignment(value); }, false);
                                    });
        column->addWidget(captioned(QStringLiteral("editor_textAlignment"), m_align, this));

        // Text and base are rounded alike, so a stored 1.26 is shown as 1.3 and handed over as
        // 1.3.
        m_wordText = new TextController(oneDecimal(roundedToOneDecimal(model.wordSpacing)), this);
        m_word = numberField(m_wordText, roundedToOneDecimal(model.wordSpacing), 0, kWordSpacingMax, m_context.roundTypedValues,
                             [this](double value) {
                                 auto* h = holderOf(m_context);
                                 edit(m_context, [h, value] { h->updateWordSpacing(value); }, true);
                             },
                             this);
        column->addWidget(captioned(QStringLiteral("editor_wordSpacing"), m_word, this));

        m_lineText = new TextController(oneDecimal(model.lineSpacing), this);
        // The text shows the stored spacing in both cases; the flag decides only whether the
        // field's base is that spacing or 0.
        const double lineBase = m_context.lineSpacingBaseIsElement ? model.lineSpacing : 0;
        m_line = numberField(m_lineText, lineBase, -kLineSpacingLimit, kLineSpacingLimit, m_context.roundTypedValues,
                             [this](double value) {
                                 auto* h = holderOf(m_context);
                                 edit(m_context, [h, value] { h->updatelineSpacing(value); }, true);
                             },
                             this);
        column->addWidget(captioned(QStringLiteral("editor_lineSpacing"), m_line, this));

        // The first call sets the button flags, their visibility and the arc slider, which the
        // construction above leaves out; after it the watch takes over.
        show(model);
        m_watch = holder->watch([this](const auto& next) { show(next); });
    }

private:
    // Brings the controls into line with the record. setSelected and setValue call no callbacks,
    // so showing a change on the buttons and switches does not start another edit.
    template <class Model>
    void show(const Model& model)
    {
        const bool flags[] = {model.isBold, model.isObliqueness, model.isUnderline, model.isStrikethrough, model.antiWhite};
        for (int i = 0; i < 5; ++i) {
            m_styleButtons[i]->setSelected(flags[i]);
            m_shown[i] = flags[i];
        }
        // Underline and strikethrough have no vertical form.
        const bool vertical = model.textDir == 1;
        m_styleButtons[2]->setVisible(!vertical);
        m_styleButtons[3]->setVisible(!vertical);
        m_dir->setValue(model.textDir);
        m_align->setValue(model.textAlignment);
        showArcSlider(model.textDir == 2, model.angel);
        if (!m_word->input()->field()->hasFocus())
            m_wordText->setText(oneDecimal(roundedToOneDecimal(model.wordSpacing)));
        if (!m_line->input()->field()->hasFocus())
            m_lineText->setText(oneDecimal(model.lineSpacing));
    }

    // The order of the tests matters: m_arcSlider is read only when a slider is wanted and already
    // exists. A drag to 90 sets 90 in the record and finds 90 in the slider, so it stays; an undo
    // to 45 finds a different angle and builds a new one.
    void showArcSlider(bool shown, double angle)
    {
        // The slider is made again when the angle comes from elsewhere (the switch to arc sets
        // 180 after the arrangement, undo); while dragged it already shows the angle it sets.
        if (shown == bool(m_arc) && (!shown || m_arcSlider->values().value(0) == angle))
            return;
        delete m_arc;
        m_arc = nullptr;
        m_arcSlider = nullptr;
        if (!shown)
            return;
        // The second callback writes the angle without an undo step; the first leaves the
        // measuring and the step to later, once kArcMeasureMs has passed. View is spelled out
        // because it cannot be deduced from a lambda passed as a std::function.
        auto* slider = sliderDropWidget(
            [this](int, double, double) {
                later<View>(m_context, kArcMeasureMs, [](const TextStyleContext<View>& c) {
                    c.view->updateCirculRect();
                    c.list->record(std::nullopt, PanelEdit::kRecordDelayMs);
                });
            },
            [this](int, double value, double) {
                auto* h = holderOf(m_context);
                h->updateAngel(value);
                m_context.view->ribbonCombinedProvider->updateRibbonModel(h->lastState());
            },
            {angle}, 360, -360, {.step = 1, .width = uiRatio(300)});
        m_arcSlider = slider;
        m_arc = captioned(QStringLiteral("angel"), slider, this);
        m_arcSlot->addWidget(m_arc);
    }

    void toggleStyle(int index)
    {
        auto* h = holderOf(m_context);
        const bool next = !m_shown[index];
        edit(m_context,
             [h, index, next] {
                 switch (index) {
                 case 0: h->updateBold(next); break;
                 case 1: h->updateItalic(next); break;
                 case 2: h->updateUnderLine(next); break;
                 case 3: h->updateStrikethrough(next); break;
                 default: h->updateAntiWhite(next); break;
                 }
             },
             false);
    }

    TextStyleContext<View> m_context;
    StyleBtn* m_styleButtons[5] = {};
    bool m_shown[5] = {};
    SegmentSwitch* m_dir = nullptr;
    SegmentSwitch* m_align = nullptr;
    QVBoxLayout* m_arcSlot = nullptr;
    QWidget* m_arc = nullptr;
    SliderDropWidget* m_arcSlider = nullptr;
    TextController* m_wordText = nullptr;
    TextController* m_lineText = nullptr;
    InputNumFrame* m_word = nullptr;
    InputNumFrame* m_line = nullptr;
    state::Subscription m_watch;
};

} // namespace

// The size is read once, when the field is built; unlike the style block, the field does not watch
// the record.
template <class View>
QWidget* fontSizeField(const TextStyleContext<View>& context, QWidget* parent)
{
    // A stored label may hold a size outside the field's range; the field shows where its own
    // steps and clamping start from.
    const double size = std::clamp(roundedToOneDecimal(holderOf(context)->lastState().fontSize), kFontSizeMin, kFontSizeMax);
    auto* controller = new TextController(oneDecimal(size));
    auto* field = numberField(controller, size, kFontSizeMin, kFontSizeMax, context.roundTypedValues,
                              [context](double value) {
                                  // Written as a negated test so that NaN, for which >= is false,
                                  // is turned away along with sizes under the minimum.
                                  if (!(value >= kFontSizeMin))
                                      return;
                                  auto* h = holderOf(context);
                                  edit(context, [h, value] { h->updateFontSize(value); }, true);
                              },
                              parent);
    controller->setParent(field);
    return field;
}

template <class View>
QWidget* fontPicker(const TextStyleContext<View>& context, QWidget* parent)
{
    return new FontPickerBox<View>(context, parent);
}

template <class View>
QWidget* styleBlock(const TextStyleContext<View>& context, QWidget* parent)
{
    return new StyleBlock<View>(context, parent);
}

// Has two ways through. Horizontal and vertical take effect at once; arc sets the record now and
// fits the frame later. Choosing arc again or an unknown value does nothing, while choosing the
// same straight direction again refreshes the model without resizing or recording.
template <class View>
void chooseTextDir(const TextStyleContext<View>& context, int value)
{
    auto* holder = holderOf(context);
    if (!holder)
        return;
    // Read before updateTextDir, which overwrites it; the exchange of sides and the undo step
    // depend on it.
    const int previous = holder->lastState().textDir;
    const auto& frame = context.view->locationProvider;
    if (value == 0 || value == 1) {
        holder->updateTextDir(value);
        // Clearing the measured arc means an arc fit still waiting in later finds an empty
        // rectangle and leaves the new frame alone.
        frame->arcTextRect = QRectF();
        if (previous != value) {
            const EditRibbonLocationModel now = frame->getLastState();
            // Each side is raised to its minimum first. With both minimums below 40, a vertical 40
            // by 120 becomes 120 by 40 when turned horizontal, and an arc of that size stays 40 by
            // 120.
            double w = std::max(now.width, kGestureWidgetMinWidth());
            double h = std::max(now.height, kGestureWidgetMinHeight());
            // Turning between horizontal and vertical exchanges the sides; leaving arc does not.
            if ((value == 0 && previous == 1) || (value == 1 && previous == 0))
                std::swap(w, h);
            frame->updateSize(QSizeF(w, h));
            holder->checkWH(w, h, now.rotation);
            context.list->record(std::nullopt, PanelEdit::kRecordDelayMs);
        }
        context.view->ribbonCombinedProvider->updateRibbonModel(holder->lastState());
        return;
    }
    if (value != 2 || previous == 2)
        return;
    holder->updateTextDir(2);
    // Every switch to arc starts at 180 degrees.
    holder->updateAngel(180);
    context.view->ribbonCombinedProvider->updateRibbonModel(holder->lastState());
    // The arc's rectangle comes from drawing, so the fit waits for kArcMeasureMs. The undo step is
    // recorded even when there is nothing to measure, as the direction has changed.
    later<View>(context, kArcMeasureMs, [](const TextStyleContext<View>& c) {
        const auto& f = c.view->locationProvider;
        // Not measured yet (the element was never drawn): the frame stays as it is.
        if (!f->arcTextRect.isEmpty())
            f->updateSize(ElementRefit::arcTextSize(f->getLastState(), f->arcTextRect));
        c.list->record(std::nullopt, PanelEdit::kRecordDelayMs);
    });
}

// The template bodies live in this file, so each view type has to be instantiated here for callers
// elsewhere to link. A new view needs its own line below and must offer textViewModel,
// updateSizeAfterChangeContent, updateCirculRect, locationProvider and ribbonCombinedProvider.
#define QV_TEXT_STYLE_CONTROLS(View)                                                                 \
    template QWidget* fontSizeField<View>(const TextStyleContext<View>&, QWidget*);                  \
    template QWidget* fontPicker<View>(const TextStyleContext<View>&, QWidget*);                     \
    template QWidget* styleBlock<View>(const TextStyleContext<View>&, QWidget*);                     \
    template void chooseTextDir<View>(const TextStyleContext<View>&, int);

QV_TEXT_STYLE_CONTROLS(EditTextRibbonWidget)
QV_TEXT_STYLE_CONTROLS(EditSerialRibbonWidget)
QV_TEXT_STYLE_CONTROLS(EditTimeRibbontWidget)

} // namespace TextStyleControls
