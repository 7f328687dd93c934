/*
 * Runs a numeric entry field in which the text is the number being edited: a step reads it,
 * computes, limits the result and writes it back, while m_currentVal decides which buttons are
 * enabled. A typed edit goes through validateEdit() and then onTextEdited(), which share
 * m_refusedEdit. Enter, a press outside and loss of focus end the entry through finishInput(),
 * which falls back to m_lastAccepted when the text is no number. The press watcher listens to the
 * whole application, but just while the field has the focus.
 */
#include "widget/qty/input_qty.h"

#include "common/log/console.h"
#include "widget/input/edit_validator.h"
#include "widget/input/press_watcher.h"
#include "widget/input/text_controller.h"
#include "widget/qty/qty_step_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

namespace {

constexpr int kRepeatMs = 80;


} // namespace

InputQty::InputQty(InputQtySettings settings, QWidget* parent)
    : QWidget(parent)
    , m_s(std::move(settings))
{
    m_currentVal = m_s.initialValue;
    // Stays 0 for whole-number output, where step() does not use it; a step of 0.25 gives 2.
    if (m_s.outputType != QtyOutputType::Integer)
        m_stepDecimals = qty::countDecimalPlaces(m_s.step);

    m_controller = m_s.formProps.controller;
    if (!m_controller)
        m_controller = new TextController(qty::numberText(m_s.initialValue), this);

    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_field->setAlignment(m_s.formProps.textAlign | Qt::AlignVCenter);
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setFont(m_s.formProps.style.value_or(appTextStyle()).font());
    if (!m_s.decoration.isBordered)
        m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    else
        m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid black; }"));
    // Room for `width` blanks is kept even while text is shown.
    m_field->setMinimumWidth(QFontMetrics(m_field->font()).horizontalAdvance(QString(m_s.decoration.width, QLatin1Char(' '))) + 4);
    m_controller->bind(m_field);
    m_field->setValidator(new EditValidator([this](QString& input, int& pos) { return validateEdit(input, pos); }, m_field));
    // QLineEdit emits textEdited for user edits and not for its own setText(), so onTextEdited()
    // deals with typing alone.
    connect(m_field, &QLineEdit::textEdited, this, &InputQty::onTextEdited);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { finishAndReport(false); });
    m_field->installEventFilter(this);
    m_pressWatcher = new PressWatcher(
        [this](QMouseEvent* mouse) {
            // The step buttons lie beside the field, so a press on one of them also counts as
            // outside and finishes the typed entry.
            const QPoint local = m_field->mapFromGlobal(mouse->globalPosition().toPoint());
            if (m_field->hasFocus() && !m_field->rect().contains(local))
                finishAndReport(true);
        },
        this);

    m_plusBtn = new QtyStepButton(true, m_s.decoration, m_s.decoration.plusButton, this);
    m_minusBtn = new QtyStepButton(false, m_s.decoration, m_s.decoration.minusButton, this);
    m_plusBtn->onTap = [this] { plus(); };
    m_minusBtn->onTap = [this] { minus(); };
    // The button announces a long press even when its step is disabled; passing none then starts
    // no repeat.
    m_plusBtn->onLongPressStart = [this] { startTimer(m_plusBtn->stepEnabled() ? std::optional<bool>(true) : std::nullopt); };
    m_minusBtn->onLongPressStart = [this] { startTimer(m_minusBtn->stepEnabled() ? std::optional<bool>(false) : std::nullopt); };
    m_plusBtn->onLongPressEnd = [this] { endTimer(); };
    m_minusBtn->onLongPressEnd = [this] { endTimer(); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_field, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_plusBtn);
    buttons->addWidget(m_minusBtn);
    row->addLayout(buttons);

    recordBuild();
    updateButtons();
}

InputQty::~InputQty()
{
    // A held button may still be repeating, and the repeated call uses this object.
    endTimer();
    // No reports while the control goes away.
    m_field->removeEventFilter(this);
    qApp->removeEventFilter(m_pressWatcher);
}

void InputQty::setText(const QString& text)
{
    m_controller->setText(text);
    m_field->setCursorPosition(int(m_field->text().size()));
}

void InputQty::setCurrent(std::optional<QtyValue> value)
{
    m_currentVal = value;
    updateButtons();
}

// Owners rebuild after each reported value; a rebuild takes the shown text as accepted.
void InputQty::recordBuild()
{
    // An emptied field keeps the earlier number, so finishInput() can put it back: 5, cleared,
    // then Enter shows 5 again.
    if (!m_field->text().isEmpty())
        m_lastAccepted = qty::parseNumber(m_field->text());
}

void InputQty::updateButtons()
{
    // The comparisons are strict: with a range of 0 to 100, a value of 100 disables plus and
    // leaves minus enabled.
    const QtyValue v = m_currentVal.value_or(m_s.initialValue);
    m_plusBtn->setStepEnabled(v < m_s.maxValue);
    m_minusBtn->setStepEnabled(v > m_s.minValue);
}

void InputQty::plus()
{
    step(true);
}

void InputQty::minus()
{
    step(false);
}

void InputQty::step(bool up)
{
    // The step starts from the shown text, not from m_currentVal; an empty field or a lone minus
    // sign starts from initialValue.
    const QtyValue p = qty::parseNumber(m_field->text()).value_or(m_s.initialValue);
    QtyValue q = 0;
    int decimals = 0;
    if (m_s.outputType == QtyOutputType::Integer) {
        if (p.isInt() && m_s.step.isInt())
            q = up ? p.toInt() + m_s.step.toInt() : p.toInt() - m_s.step.toInt();
        else
            q = up ? p.toDouble() + m_s.step.toDouble() : p.toDouble() - m_s.step.toDouble();
    } else {
        // Working at the finer precision of the two operands keeps the sum exact: 1.25 with a step
        // of 0.5 gives k = 2, then (125 + 50) / 100 = 1.75.
        const int k = std::max(qty::countDecimalPlaces(p), m_stepDecimals);
        q = up ? qty::addWithPrecision(p, m_s.step, k) : qty::redWithPrecision(p, m_s.step, k);
        decimals = std::min(m_s.maxDecimalPlaces, k);
    }
    // A step that would pass the limit lands on it: 98 plus 5 with a maximum of 100 gives 100.
    if (up && q >= m_s.maxValue)
        q = m_s.maxValue;
    if (!up && q <= m_s.minValue)
        q = m_s.minValue;
    // The limit may be of the other kind, such as a whole 100 in decimal mode, so the conversion
    // comes after the limiting.
    q = q.as(m_s.outputType);

    // Text and current value are set before the callbacks, so an owner that reads the control
    // there finds the new number.
    setText(qty::fixedText(q, decimals));
    setCurrent(q);
    if (m_s.onValueChanged)
        m_s.onValueChanged(q);
    // Reads the field again after onValueChanged, so a text the owner has replaced in that call is
    // the one remembered.
    recordBuild();
    const auto& after = up ? m_s.onStepUp : m_s.onStepDown;
    if (after)
        after(q);
}

// Runs before the field takes an edit: the filters first (a refused keystroke has no
// effect), then the typing rules, which put the current value back for text that is no number.
QValidator::State InputQty::validateEdit(QString& input, int& pos)
{
    // Qt also validates text it already holds; only real edits decide the refusal mark.
    const QString old = m_controller->text();
    if (input == old)
        return QValidator::Acceptable;
    const TextEditingValue value = applyInputFilters(m_s.inputFormatters, old, {input, pos});
    // Invalid makes the line edit drop the keystroke, so no textEdited follows and the mark stays
    // untouched.
    if (value.text == old)
        return QValidator::Invalid;
    input = value.text;
    pos = std::clamp(value.cursor, 0, int(input.size()));

    // An empty text and a lone minus sign are let through, or the user could neither clear the
    // field nor begin a negative number.
    const bool typing = !input.isEmpty() && input != QLatin1String("-");
    const bool refused = (m_s.outputType == QtyOutputType::Integer && input.contains(QLatin1Char('.')))
        || (typing && !qty::parseNumber(input));
    m_refusedEdit = refused;
    if (refused) {
        // With a current value of 12, typing "12a" puts "12" back. The result is still Acceptable
        // so that the field takes this replacement, and the mark tells onTextEdited() not to
        // report it.
        input = m_currentVal ? qty::numberText(*m_currentVal) : QString();
        pos = int(input.size());
    }
    return QValidator::Acceptable;
}

void InputQty::onTextEdited(const QString& s)
{
    if (std::exchange(m_refusedEdit, false))
        return;
    if (s.isEmpty() || s == QLatin1String("-"))
        return;
    const auto parsed = qty::parseNumber(s);
    if (!parsed)
        return;
    const QtyValue v = parsed->as(m_s.outputType);
    // Typed numbers are reported without limiting: 150 with a maximum of 100 goes out as 150 and
    // is brought down in finishInput().
    if (m_s.onValueChanged)
        m_s.onValueChanged(v);
    setCurrent(v);
    recordBuild();
}

std::optional<QtyValue> InputQty::finishInput(bool unfocus)
{
    // Clearing the focus delivers FocusOut at once. If the field held it, eventFilter() finishes
    // the entry and calls onEditingDone before this call goes on.
    if (unfocus && QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    consoleLine(QStringLiteral("点击外部 onTapOutside"));
    std::optional<QtyValue> r = qty::parseNumber(m_field->text());
    if (m_s.outputType == QtyOutputType::Double && m_s.checkDecimalPlaces && r) {
        const int k = std::max(qty::countDecimalPlaces(*r), m_stepDecimals);
        // Subtracting 0 just rounds at k places; the fixed text then cuts to maxDecimalPlaces.
        // With a step of 0.1 and two places allowed, 1.239 gives k = 3 and ends as 1.24.
        const double x = qty::redWithPrecision(*r, 0, k);
        r = qty::parseNumber(qty::fixedText(x, std::min(m_s.maxDecimalPlaces, k)));
        if (r)
            setText(qty::numberText(*r));
    }
    if (r) {
        r = r->as(m_s.outputType);
        // Equality is included, so a value equal to the maximum also takes the maximum's kind:
        // 100.0 against a whole 100 is shown as "100".
        if (*r >= m_s.maxValue) {
            r = m_s.maxValue;
            setText(qty::numberText(*r));
        } else if (*r < m_s.minValue) {
            r = m_s.minValue;
            setText(qty::numberText(*r));
        }
        setCurrent(r);
        m_lastAccepted = r;
    }
    // For a readable entry this is the value just stored; for an empty field or a lone minus sign
    // it is the earlier number, which replaces the text and is returned.
    if (m_lastAccepted) {
        setCurrent(m_lastAccepted);
        setText(qty::numberText(*m_lastAccepted));
        r = m_lastAccepted;
    }
    return r;
}

// Enter and a tap outside report first and then give up the focus, whose loss reports once
// more, in the order the owner expects.
void InputQty::finishAndReport(bool byTapOutside)
{
    m_finishing = true;
    const auto result = finishInput(false);
    m_finishing = false;
    const auto& report = byTapOutside ? m_s.onTapOutsideDone : m_s.onEditingDone;
    if (report)
        report(result);
    // m_finishing is already false here, so the FocusOut branch of eventFilter() runs
    // finishInput() again and calls onEditingDone.
    if (m_field->hasFocus())
        m_field->clearFocus();
}

void InputQty::startTimer(std::optional<bool> stepUp)
{
    // Stopping first keeps a single repeat alive, whichever button started the last one.
    endTimer();
    if (!stepUp)
        return;
    const bool up = *stepUp;
    step(up);
    m_repeat.startRepeating(kRepeatMs, [this, up] { step(up); });
}

void InputQty::endTimer()
{
    m_repeat.cancel();
}

bool InputQty::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return false;
    if (event->type() == QEvent::FocusIn) {
        qApp->installEventFilter(m_pressWatcher);
    } else if (event->type() == QEvent::FocusOut) {
        qApp->removeEventFilter(m_pressWatcher);
        if (!m_finishing) {
            const auto result = finishInput(false);
            if (m_s.onEditingDone)
                m_s.onEditingDone(result);
        }
    }
    // The field must still handle its own focus events, so nothing is swallowed.
    return false;
}
