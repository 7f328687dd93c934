/*
 * Wraps the board in a widget that takes key events and filters the board's wheel events. A key
 * press goes to the matcher first: if it completes a key set it is consumed, otherwise outerLayer
 * updates the Control and Alt flags and the event is left for the parent. The wheel filter reads
 * those flags, so key releases and the loss of focus must reset them.
 */
#include "keyboard/keyboard_listener.h"

#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

#ifdef Q_OS_WIN
constexpr quint32 kExtendedScanCode = 0x100;  // set on the right-hand Control
constexpr quint32 kRightWindowsKey = 0x5C;    // VK_RWIN
#else
constexpr quint32 kControlRight = 0xFFE4;  // keysyms
constexpr quint32 kMetaRight = 0xFFE8;
constexpr quint32 kSuperRight = 0xFFEC;
#endif

} // namespace

// Qt reports the same key() for the left and right Control, so the side comes from native codes:
// on Windows the scan code's extended bit for Control and the virtual key for Meta, in other
// builds the keysym. A right Control with keysym 0xFFE4, for example, gives false.
bool isLeftControlOrMeta(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Control && event.key() != Qt::Key_Meta)
        return false;
#ifdef Q_OS_WIN
    if (event.key() == Qt::Key_Control)
        return !(event.nativeScanCode() & kExtendedScanCode);
    return event.nativeVirtualKey() != kRightWindowsKey;
#else
    const quint32 keysym = event.nativeVirtualKey();
    return keysym != kControlRight && keysym != kMetaRight && keysym != kSuperRight;
#endif
}

KeyboardListener::KeyboardListener(QWidget* board, std::shared_ptr<const FocusNode> focusNode,
                                   KeyboardCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_focusNode(std::move(focusNode))
    , m_callbacks(std::move(callbacks))
{
    // The focus node must not be null: it is dereferenced here and in focusNode().
    setObjectName(m_focusNode->debugLabel);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the board to the layout makes this widget its parent, so the board is deleted along
    // with it.
    layout->addWidget(board);
    board->installEventFilter(this);
    if (m_focusNode->focusRequested)
        setFocus(Qt::OtherFocusReason);
}

void KeyboardListener::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<KeyboardIntent> intent = m_matcher.press(*event)) {
        // An intent without a request, such as an arrow combination, is still accepted below, so
        // the key goes no further.
        const auto request = m_callbacks.requests.find(*intent);
        if (request != m_callbacks.requests.end() && request->second)
            request->second();
        event->accept();
        return;
    }
    // Modifier keys pressed alone come this way, because the matcher gives no intent for them.
    outerLayer(*event);
    event->ignore();
}

void KeyboardListener::keyReleaseEvent(QKeyEvent* event)
{
    m_matcher.release(*event);
    // The platform's auto-repeat sends releases of keys still held; they end nothing.
    if (!event->isAutoRepeat())
        outerLayer(*event);
    event->ignore();
}

void KeyboardListener::focusOutEvent(QFocusEvent* event)
{
    // The releases of keys held now go to whatever took the focus (a dialog a shortcut opened):
    // every key held ends here.
    m_matcher.clear();
    m_control = false;
    m_alt = false;
    if (m_callbacks.onControl)
        m_callbacks.onControl(false);
    QWidget::focusOutEvent(event);
}

void KeyboardListener::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_callbacks.onShown)
        m_callbacks.onShown();
}

// Presses only set the flags, and any real release clears both. With left Control held, pressing
// and releasing C therefore ends the Control state until another left Control or Meta press
// arrives.
void KeyboardListener::outerLayer(const QKeyEvent& event)
{
    const bool press = event.type() == QEvent::KeyPress;
    if (press && isLeftControlOrMeta(event)) {
        m_control = true;
        if (m_callbacks.onControl)
            m_callbacks.onControl(true);
    } else if (!press) {
        m_control = false;
        if (m_callbacks.onControl)
            m_callbacks.onControl(false);
    }
    if (press && event.key() == Qt::Key_Alt)
        m_alt = true;
    else if (!press)
        m_alt = false;
}

bool KeyboardListener::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Positive angles turn the wheel up (away from the user). Some platforms turn Alt+wheel
        // into a horizontal scroll, so that is taken when there is no vertical part.
        int up = wheel->angleDelta().y();
        if (up == 0 && m_alt)
            up = wheel->angleDelta().x();
        // An angle of 120 passes true and -120 passes false. With both flags set, one wheel event
        // runs both callbacks.
        if (up != 0 && m_control && m_callbacks.onControlWheel)
            m_callbacks.onControlWheel(up > 0);
        if (up != 0 && m_alt && m_callbacks.onAltWheel)
            m_callbacks.onAltWheel(up > 0);
    }
    // The base filter returns false, so the board still receives the wheel event after the
    // callbacks.
    return QWidget::eventFilter(watched, event);
}

KeyboardListener* keyboardListener(QWidget* board, std::shared_ptr<const FocusNode> focusNode,
                                   KeyboardCallbacks callbacks, QWidget* parent)
{
    return new KeyboardListener(board, std::move(focusNode), std::move(callbacks), parent);
}
