/*
 * Draws a frame around either a line edit or, when disabled, a plain label, with optional views at
 * both sides and a clear button. The constructor creates the parts first and then calls
 * placeAtEverySize, which makes the widget its own event filter and sends it a first resize;
 * eventFilter is thus the one place that lays the parts out. The same filter watches the edit for
 * loss of focus. Label, edit and clear button may each be null, and the layout checks for that.
 */
#include "widget/input/one_line_text_field.h"

#include "common/log/console.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/input/edit_validator.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

// A line edit whose hint is drawn smaller than its text, in half-transparent black.
class HintLineEdit : public QLineEdit {
public:
    HintLineEdit(QString hintKey, QFont hintFont, QWidget* parent)
        : QLineEdit(parent)
        , m_hintKey(std::move(hintKey))
        , m_hintFont(hintFont)
    {
        onLanguageChanged(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The edit paints itself first and the hint goes over it, as long as the text is empty,
        // with or without the focus.
        QLineEdit::paintEvent(e);
        if (!text().isEmpty() || m_hintKey.isEmpty())
            return;
        QPainter p(this);
        p.setFont(m_hintFont);
        p.setPen(QColor(0, 0, 0, 128));
        const QMargins m = textMargins();
        // The hint takes the edit's margins and horizontal alignment, so it starts near the typed
        // text and keeps clear of the clear button.
        p.drawText(rect().adjusted(m.left() + 2, 0, -m.right(), 0), (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   kitText(m_hintKey));
    }

private:
    QString m_hintKey;
    QFont m_hintFont;
};

// The clear button: the toolkit's cross, 20 wide.
class CleanButton : public QWidget {
public:
    explicit CleanButton(QWidget* parent)
        : QWidget(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(20, 20);
    }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kit::paintCross(p, QRectF(rect()), QColor(0xFF757575), 1.8);
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (onTap)
            onTap();
    }
};

// The field's views follow its size, also when a layout narrows or widens it: its own event
// filter places them on every resize, starting now.
void placeAtEverySize(QWidget* field)
{
    // An object may filter its own events, which catches resizes without a resizeEvent override.
    // Call this after the child views exist: sendEvent runs the filter at once, and it places just
    // the views it finds.
    field->installEventFilter(field);
    QResizeEvent now(field->size(), field->size());
    QCoreApplication::sendEvent(field, &now);
}

} // namespace

OneLineTextField::OneLineTextField(QColor borderColor, TextController* controller, double height, OneLineTextFieldArgs args,
                                   QWidget* parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
    , m_controller(controller)
    , m_args(std::move(args))
    , m_radius(m_args.radius.value_or(uiRatio(8)))
{
    const int w = qRound(m_args.width > 0 ? m_args.width : uiRatio(200));
    const int h = qRound(height > 0 ? height : uiRatio(50));
    const double fontSize = m_args.fontSize > 0 ? m_args.fontSize : uiRatio(16);
    // The margin lies outside the requested size: 200x50 with a margin of 5 all round makes a
    // widget of 210x60.
    setFixedSize(w + m_args.margin.left() + m_args.margin.right(), h + m_args.margin.top() + m_args.margin.bottom());
    // Both side views become children, so they are destroyed with the field.
    if (m_args.leftWidget)
        m_args.leftWidget->setParent(this);
    if (m_args.rightWidget) {
        m_args.rightWidget->setParent(this);
        // Taps on the view reach the field's right box.
        m_args.rightWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_args.rightWidget->setCursor(Qt::PointingHandCursor);
    }
    const QFont font = appTextStyle({.color = 0xFF000000, .fontSize = fontSize}).font();

    // A disabled field is finished in this block. It gets no edit, validator, clear button or text
    // callbacks, and m_field and m_clean stay null.
    if (!m_args.enable) {
        m_label = new QLabel(this);
        m_label->setFont(font);
        m_label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        m_label->setAlignment((m_args.textAlign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        placeAtEverySize(this);
        const auto show = [this] { m_label->setText(QStringLiteral("  ") + (m_controller ? m_controller->text() : QString())); };
        show();
        // The label is the connection's context, so the connection ends when the label is
        // destroyed.
        if (m_controller)
            connect(m_controller, &TextController::changed, m_label, show);
        return;
    }

    auto* edit = new HintLineEdit(m_args.hintText, appTextStyle({.fontSize = fontSize - uiRatio(2)}).font(), this);
    m_field = edit;
    m_field->setFrame(false);
    m_field->setFont(font);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; selection-background-color: #C0DAF0; selection-color: black; }"));
    m_field->setAlignment((m_args.textAlign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    const int pad = qRound(uiRatio(10));
    // The clear button's 20 is added on the right: at scale 1 the text keeps 10 from the left edge
    // and 30 from the right, and does not run under the cross.
    m_field->setTextMargins(pad, 0, pad + (m_args.showCleanBtn ? 20 : 0), 0);
    m_field->setEchoMode(m_args.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    // setStyleSheet replaces the whole sheet, so the password rule is appended to the colours set
    // above.
    if (m_args.obscureText)
        m_field->setStyleSheet(m_field->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
    if (m_controller)
        m_controller->bind(m_field);
    if (!m_args.inputFormatters.empty()) {
        // The line edit calls this before it accepts a change, and takes back whatever is left in
        // input and pos. The edit is the validator's parent and deletes it.
        m_field->setValidator(new EditValidator(
            [this](QString& input, int& pos) {
                const QString old = m_controller ? m_controller->text() : m_field->text();
                if (input == old)
                    return QValidator::Acceptable;
                // The filters see the former text beside the new text and cursor. If a digits
                // filter turns "12a" back into "12" and the former text was "12", the result is
                // Invalid and the edit undoes the change; a result that differs is written back
                // instead.
                const TextEditingValue v = applyInputFilters(m_args.inputFormatters, old, {input, pos});
                if (v.text == old)
                    return QValidator::Invalid;
                input = v.text;
                // The filters may shorten the text, so the cursor is kept within it: 5 on a text
                // of 3 characters becomes 3.
                pos = std::clamp(v.cursor, 0, int(input.size()));
                return QValidator::Acceptable;
            },
            m_field));
    }
    // textEdited fires for the user's edits and not for text set by code, which is why the clear
    // button does not reach onChanged.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_args.onChanged)
            m_args.onChanged(t);
    });
    // On Enter, onEditingComplete runs before onSubmitted, which then gets the text as it stands
    // after the first callback.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_args.onEditingComplete)
            m_args.onEditingComplete();
        if (m_args.onSubmitted)
            m_args.onSubmitted(m_field->text());
    });
    m_field->installEventFilter(this);

    if (m_args.showCleanBtn) {
        auto* clean = new CleanButton(this);
        clean->onTap = [this] {
            // Empties the text without reporting a change.
            if (m_controller)
                m_controller->setText(QString());
            else
                m_field->clear();
        };
        m_clean = clean;
    }
    // Comes last because the edit and the clear button must exist to be placed by the first
    // resize.
    placeAtEverySize(this);
}

bool OneLineTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize) {
        // A field narrowed or widened by its layout keeps its views at the edges.
        const QRect inner = rect().marginsRemoved(m_args.margin).marginsRemoved(m_args.padding);
        // The left view has a box of 30 scaled pixels square; the right one has the same unless
        // its size is given. Both are centred in height, so at scale 1 an inner height of 50 puts
        // a 30 box 10 from the top.
        const int side = qRound(uiRatio(30));
        const QSize rightSize = m_args.rightWidgetSize.value_or(QSize(side, side));
        m_leftBox = QRect(inner.left(), inner.top() + (inner.height() - side) / 2, side, side);
        // The + 1 makes up for QRect::right() being the last pixel inside, so the box ends flush
        // with the inner edge.
        m_rightBox = QRect(inner.right() + 1 - rightSize.width(), inner.top() + (inner.height() - rightSize.height()) / 2,
                           rightSize.width(), rightSize.height());
        if (m_args.leftWidget)
            m_args.leftWidget->setGeometry(m_leftBox);
        if (m_args.rightWidget)
            m_args.rightWidget->setGeometry(m_rightBox);
        // A side without a view gives its room to the text. At scale 1, an inner width of 200 with
        // both views at the default size leaves the text 140, starting 30 from the inner left
        // edge.
        const int leftInset = m_args.leftWidget ? side : 0;
        const int rightInset = m_args.rightWidget ? rightSize.width() : 0;
        const QRect fieldRect(inner.left() + leftInset, inner.top(), inner.width() - leftInset - rightInset, inner.height());
        if (m_label)
            m_label->setGeometry(fieldRect);
        if (m_field)
            m_field->setGeometry(fieldRect);
        if (m_clean) {
            const int pad = qRound(uiRatio(10));
            // The cross lies inside the text margin reserved for it. At scale 1, with a text area
            // from 0 to 199, it starts at 199 - 10 - 20 + 4 = 173, while the margin starts at 170.
            m_clean->move(fieldRect.right() - pad - 20 + 4, fieldRect.top() + (fieldRect.height() - 20) / 2);
        }
        return false;
    }
    // Losing the focus also counts as completing the edit, so onEditingComplete can run on Enter
    // and once more when the user leaves; it must bear repeated calls.
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        consoleLine(QStringLiteral("OneLineTextField 当 TextField 失去焦点  TextField lost focus"));
        if (m_args.onEditingComplete)
            m_args.onEditingComplete();
    }
    return false;
}

void OneLineTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = uiRatio(1);
    // The pen is centred on the outline, so half its width is taken off each side to keep the
    // whole border inside the widget.
    const QRectF box = QRectF(rect().marginsRemoved(m_args.margin)).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setBrush(m_args.backgroundColor);
    p.setPen(QPen(m_borderColor, border));
    p.drawRoundedRect(box, m_radius, m_radius);
}

void OneLineTextField::mouseReleaseEvent(QMouseEvent* event)
{
    // The right view lets the mouse through, so its taps arrive here and are matched against the
    // box from the last resize. This works in a disabled field too, as the view is set up before
    // the constructor's early return.
    if (m_args.rightWidget && m_rightBox.contains(event->position().toPoint()) && m_args.onTapRightWidget)
        m_args.onTapRightWidget();
}
