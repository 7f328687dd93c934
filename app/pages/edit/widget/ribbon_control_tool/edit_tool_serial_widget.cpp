/*
 * Builds the property panel of a serial number element: start value, increment, prefix and suffix,
 * followed by the shared text style controls. Each of the four setters takes a fresh copy of the
 * model, changes one field and writes it back, so edits made elsewhere since the panel was built
 * survive. Start value, prefix and suffix then have the element refit its size to the content.
 * None of these setters records an undo step itself.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_serial_widget.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_keyboard_handover.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/input/one_line_text_field.h"
#include "widget/qty/decimal_text_input_formatter.h"
#include "widget/views/label_widget.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kEmptyStart = QStringLiteral("1");

} // namespace

EditToolSerialWidget::EditToolSerialWidget(std::shared_ptr<EditSerialRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                                           QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    // This snapshot only fills the rows at the start; the setters read the state anew.
    const SerialRibbonModel model = m_view->textViewModel()->lastState();
    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("editor_Serial"), {.fontSize = uiRatio(18), .topPadding = 0}));

    // The four rows are built once and keep what the user typed; their changes are part of the
    // next recorded step.
    column->addWidget(labelWidget(QStringLiteral("editor_SerialBeginValue")));
    // Typing and submitting go to the same setter, so the element follows each keystroke and
    // submitting needs no handling of its own.
    m_start = textField(
        model.startValue, QString(), true, [this](const QString& text) { setStartValue(text); },
        [this](const QString& text) { setStartValue(text); }, content);
    column->addWidget(m_start);

    column->addWidget(labelWidget(QStringLiteral("editor_SerialIncrementValue")));
    // The field limits the value to 1 up to kIncrementMax in whole numbers, and setIncrement
    // enforces the same range again.
    m_increment = new PanelNumField({.value = double(model.incrementValue),
                                     .min = 1,
                                     .max = kIncrementMax,
                                     .step = 1,
                                     .decimals = false,
                                     .roundTyped = false,
                                     .commit = [this](double value) { setIncrement(value); }},
                                    content);
    column->addWidget(m_increment);

    column->addWidget(labelWidget(QStringLiteral("editor_SerialPrefix")));
    m_prefix = textField(
        model.prefix, QStringLiteral("user_hintContant"), false, [this](const QString& text) { setPrefix(text); },
        [this](const QString& text) { setPrefix(text); }, content);
    column->addWidget(m_prefix);

    column->addWidget(labelWidget(QStringLiteral("editor_SerialSuffix")));
    m_suffix = textField(
        model.suffix, QStringLiteral("user_hintContant"), false, [this](const QString& text) { setSuffix(text); },
        [this](const QString& text) { setSuffix(text); }, content);
    column->addWidget(m_suffix);

    // Typed values are clamped, never rounded; the line spacing arrows start from the element's.
    const TextStyleContext<EditSerialRibbonWidget> style{m_view, m_list, false, true};
    column->addWidget(labelWidget(QStringLiteral("editor_textSize")));
    // The size field, the font picker and the style block are all given the same context, so they
    // act on one element and one undo list.
    column->addWidget(TextStyleControls::fontSizeField(style));
    column->addWidget(labelWidget(QStringLiteral("editor_textFamily")));
    column->addWidget(TextStyleControls::fontPicker(style));
    column->addWidget(TextStyleControls::styleBlock(style));
    column->addStretch(1);

    setWidget(toolWidget(content, m_view->ribbonUUID));
}

EditToolSerialWidget::~EditToolSerialWidget() = default;

// Makes one centred text row. With digitsOnly the row takes the rules of the start value;
// otherwise any text, including none, is accepted.
OneLineTextField* EditToolSerialWidget::textField(const QString& text, const QString& hint, bool digitsOnly,
                                                  std::function<void(const QString&)> changed,
                                                  std::function<void(const QString&)> submitted, QWidget* parent)
{
    auto* controller = new TextController(text);
    OneLineTextFieldArgs args;
    args.width = uiRatio(360);
    args.backgroundColor = Qt::white;
    args.textAlign = Qt::AlignCenter;
    args.hintText = hint;
    if (digitsOnly) {
        // The start value is never empty: deleting its last digit leaves "1".
        args.inputFormatters = {digitsOnlyInputFilter(), [](const TextEditingValue&, const TextEditingValue& next) {
                                    return next.text.isEmpty() ? TextEditingValue{kEmptyStart, 1} : next;
                                }};
    }
    args.onChanged = std::move(changed);
    args.onSubmitted = std::move(submitted);
    auto* field = new OneLineTextField(Qt::white, controller, uiRatio(40), std::move(args), parent);
    // The field's constructor needs the controller, so it is created without a parent and handed
    // over afterwards. From then on Qt deletes it together with the field.
    controller->setParent(field);
    // 360 at most; the panel narrows it to its own width.
    field->setMinimumWidth(0);
    field->setMaximumWidth(int(std::round(uiRatio(360))));
    // The width may shrink and grow with the panel up to the maximum, while the height stays
    // fixed.
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PanelKeyboardHandover::install(field->field());
    return field;
}

void EditToolSerialWidget::setStartValue(const QString& text)
{
    // Repeats the rule of the input filter, so the model gets no empty start value whatever the
    // caller passes. The value remains text: "007" is stored with its zeros.
    const QString value = text.isEmpty() ? kEmptyStart : text;
    EditSerialRibbonViewModel* holder = m_view->textViewModel();
    SerialRibbonModel next = holder->lastState();
    next.startValue = value;
    // The model is written first because the size update that follows measures the changed
    // content.
    holder->updateModel(next);
    // Fitted at the frame as it is now: the frame as the panel found it would take back a
    // resize made since.
    m_view->updateSizeAfterChangeContent();
}

// Whole steps only: 2.9 is cut to 2. Anything that comes out below 1, such as 0.5, is ignored and
// the old increment stays, while values above kIncrementMax are lowered to it. Unlike the other
// three setters, this one does not refit the frame.
void EditToolSerialWidget::setIncrement(double value)
{
    const int increment = int(value);
    if (increment < 1)
        return;
    EditSerialRibbonViewModel* holder = m_view->textViewModel();
    SerialRibbonModel next = holder->lastState();
    next.incrementValue = std::min(increment, kIncrementMax);
    holder->updateModel(next);
}

void EditToolSerialWidget::setPrefix(const QString& text)
{
    // The content alone: the font size stays as the element has it now.
    EditSerialRibbonViewModel* holder = m_view->textViewModel();
    SerialRibbonModel next = holder->lastState();
    next.prefix = text;
    holder->updateModel(next);
    m_view->updateSizeAfterChangeContent();
}

// Mirrors setPrefix for the text after the number. An empty suffix is valid and is stored as it
// is, without a fallback like that of the start value.
void EditToolSerialWidget::setSuffix(const QString& text)
{
    EditSerialRibbonViewModel* holder = m_view->textViewModel();
    SerialRibbonModel next = holder->lastState();
    next.suffix = text;
    holder->updateModel(next);
    m_view->updateSizeAfterChangeContent();
}

QWidget* editToolSerialWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                              QWidget* parent)
{
    auto serial = std::dynamic_pointer_cast<EditSerialRibbonWidget>(view);
    // The constructor and the setters use textViewModel() untested, so an element without one gets
    // the empty box as well.
    if (!serial || !serial->textViewModel())
        return new QWidget(parent);
    return new EditToolSerialWidget(std::move(serial), list, parent);
}
