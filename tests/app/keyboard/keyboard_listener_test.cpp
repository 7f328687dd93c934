/*
 * Sends synthetic key and wheel events through a KeyboardListener wrapped around a plain board
 * widget and checks which callbacks answer. The fixture's callbacks append to the vectors
 * requests, control, zoom and altWheel, so a test reads both what was asked for and in what order.
 * The helpers also keep their own record of the modifiers held down, because a synthetic event
 * carries only the modifiers it is given. Events are delivered directly, so except in the focus
 * test no window has to be shown.
 */
#include "keyboard/keyboard_listener.h"

#include "keyboard/key_set.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Qt reports both Ctrl keys as Qt::Key_Control, so the side has to come from native codes: the
// keysym, and on Windows the scan code, where the right key is the left one's 0x1D with 0x100
// added. Elsewhere the scan codes are left at 0.
constexpr quint32 kControlLeftKeysym = 0xFFE3;
constexpr quint32 kControlRightKeysym = 0xFFE4;
#ifdef Q_OS_WIN
constexpr quint32 kLeftScan = 0x1D, kRightScan = 0x11D;
#else
constexpr quint32 kLeftScan = 0, kRightScan = 0;
#endif

bool isModifier(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

class KeyboardListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyboardCallbacks callbacks;
        // Walks the enum from 0 up to newTemplate, so intents declared after newTemplate get no
        // callback. A new intent that does something has to be declared before it to be covered
        // here.
        for (int i = 0; i <= int(KeyboardIntent::newTemplate); ++i) {
            const auto intent = KeyboardIntent(i);
            callbacks.requests[intent] = [this, intent] { requests.push_back(intent); };
        }
        callbacks.onControl = [this](bool held) { control.push_back(held); };
        callbacks.onControlWheel = [this](bool in) { zoom.push_back(in); };
        callbacks.onAltWheel = [this](bool up) { altWheel.push_back(up); };
        board = new QWidget;
        listener.reset(keyboardListener(board, std::make_shared<const FocusNode>(FocusNode{"ribbonKeyboard", true}),
                                        std::move(callbacks)));
    }

    Qt::KeyboardModifiers modifiersHeld() const
    {
        Qt::KeyboardModifiers mods;
        if (ctrlDown)
            mods |= Qt::ControlModifier;
        if (shiftDown)
            mods |= Qt::ShiftModifier;
        if (altDown)
            mods |= Qt::AltModifier;
        return mods;
    }

    // Delivers one key event and says whether the listener accepted it. The modifier flags go up
    // before a press is built and come down after a release is sent, so both events of a Ctrl
    // stroke carry ControlModifier. An auto-repeated release leaves the flags alone, since the key
    // is still down.
    bool send(QEvent::Type type, int key, bool rightSide = false, bool repeat = false)
    {
        if (type == QEvent::KeyPress) {
            ctrlDown |= key == Qt::Key_Control;
            shiftDown |= key == Qt::Key_Shift;
            altDown |= key == Qt::Key_Alt;
        }
        const quint32 keysym = key == Qt::Key_Control ? (rightSide ? kControlRightKeysym : kControlLeftKeysym) : 0;
        const quint32 scan = key == Qt::Key_Control ? (rightSide ? kRightScan : kLeftScan) : 0;
        QKeyEvent event(type, key, modifiersHeld(), scan, keysym, 0, QString(), repeat);
        QApplication::sendEvent(listener.get(), &event);
        if (type == QEvent::KeyRelease && !repeat) {
            ctrlDown &= key != Qt::Key_Control;
            shiftDown &= key != Qt::Key_Shift;
            altDown &= key != Qt::Key_Alt;
        }
        return event.isAccepted();
    }
    bool press(int key, bool rightSide = false) { return send(QEvent::KeyPress, key, rightSide); }
    bool repeat(int key) { return send(QEvent::KeyPress, key, false, true); }
    void release(int key, bool rightSide = false) { send(QEvent::KeyRelease, key, rightSide); }

    // Sent to the board rather than the listener, as the pointer would be over the board. Qt
    // counts wheel angles in eighths of a degree, so 120 is one 15 degree notch, and positive
    // means away from the user.
    void wheel(int angleY)
    {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angleY), Qt::NoButton, modifiersHeld(),
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(board, &event);
    }

    std::vector<KeyboardIntent> requests;
    std::vector<bool> control;
    std::vector<bool> zoom;
    std::vector<bool> altWheel;
    QWidget* board = nullptr;
    std::unique_ptr<KeyboardListener> listener;
    bool ctrlDown = false, shiftDown = false, altDown = false;
};

} // namespace

TEST_F(KeyboardListenerTest, EveryKeySetAsksForItsIntent)
{
    // Pins the size of the table; adding or removing a binding means changing this number too.
    ASSERT_EQ(shortcutBindings().size(), 31);
    for (const ShortcutBinding& binding : shortcutBindings()) {
        QList<int> keys = binding.keySet->keys.values();
        // Modifiers first, then by key code. Plain numeric order would put C (0x43) ahead of Ctrl
        // (0x01000021), and the stroke would end on the modifier instead of on the letter.
        std::sort(keys.begin(), keys.end(), [](int a, int b) { return isModifier(a) > isModifier(b) || (isModifier(a) == isModifier(b) && a < b); });
        SCOPED_TRACE(testing::Message() << "intent " << int(binding.intent) << ", " << keys.size() << " keys");
        for (qsizetype i = 0; i + 1 < keys.size(); ++i)
            press(keys[i]);
        // The keys pressed so far may already have matched a smaller set; only the last press
        // counts.
        requests.clear();
        EXPECT_TRUE(press(keys.back()));  // consumed
        // Bindings past newTemplate still consume their press but ask for nothing.
        const bool doesSomething = int(binding.intent) <= int(KeyboardIntent::newTemplate);
        EXPECT_EQ(requests, doesSomething ? std::vector{binding.intent} : std::vector<KeyboardIntent>{});
        // Every key goes up again, or it would count as an extra key in the next binding's match.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            release(*it);
    }
}

TEST_F(KeyboardListenerTest, ControlMatchesBothSidesButOnlyTheLeftHoldsCtrl)
{
    press(Qt::Key_Control, true);
    press(Qt::Key_C);
    // The right Ctrl completes the shortcut, yet the held flag stays down and onControl never
    // reports true.
    EXPECT_EQ(requests, std::vector{KeyboardIntent::copy});
    EXPECT_FALSE(listener->controlFlag());
    EXPECT_EQ(std::count(control.begin(), control.end(), true), 0);
    release(Qt::Key_C);
    release(Qt::Key_Control, true);

    press(Qt::Key_Control);
    EXPECT_TRUE(listener->controlFlag());
    EXPECT_EQ(control.back(), true);
}

TEST_F(KeyboardListenerTest, AnyReleaseEndsTheCtrlHeldState)
{
    press(Qt::Key_Control);
    press(Qt::Key_A);
    EXPECT_EQ(requests, std::vector{KeyboardIntent::selectAllRibbon});
    EXPECT_TRUE(listener->controlFlag());  // the matched press went no further
    release(Qt::Key_A);
    EXPECT_FALSE(listener->controlFlag());
    EXPECT_EQ(control, (std::vector{true, false}));
}

TEST_F(KeyboardListenerTest, HeldArrowRepeatsUntilASecondArrowJoins)
{
    press(Qt::Key_Left);
    repeat(Qt::Key_Left);
    // Must not take the arrow out of the held keys. The first press and the two repeats give the
    // three requests expected below.
    send(QEvent::KeyRelease, Qt::Key_Left, false, true);  // auto-repeat's release on X11
    repeat(Qt::Key_Left);
    EXPECT_EQ(requests, std::vector(3, KeyboardIntent::moveLeftRibbon));
    requests.clear();
    // Consumed although two arrows together ask for nothing. Once Down is released, a repeat of
    // Left alone matches again.
    EXPECT_TRUE(press(Qt::Key_Down));
    repeat(Qt::Key_Left);
    repeat(Qt::Key_Down);
    EXPECT_TRUE(requests.empty());
    release(Qt::Key_Down);
    repeat(Qt::Key_Left);
    EXPECT_EQ(requests, std::vector{KeyboardIntent::moveLeftRibbon});
}

TEST_F(KeyboardListenerTest, ExtraKeysPreventAMatch)
{
    press(Qt::Key_Control);
    press(Qt::Key_Shift);
    // With Shift also down this is not Ctrl+Z, and the press is left unconsumed for others to
    // handle.
    EXPECT_FALSE(press(Qt::Key_Z));
    EXPECT_FALSE(press(Qt::Key_C));
    EXPECT_TRUE(requests.empty());
}

TEST_F(KeyboardListenerTest, WheelWithCtrlZoomsAndWithAltMoves)
{
    wheel(120);
    EXPECT_TRUE(zoom.empty());
    EXPECT_TRUE(altWheel.empty());

    press(Qt::Key_Control);
    wheel(120);
    wheel(-120);
    // No vertical movement reports neither direction, so zoom keeps two entries.
    wheel(0);
    EXPECT_EQ(zoom, (std::vector{true, false}));
    EXPECT_TRUE(altWheel.empty());
    release(Qt::Key_Control);

    press(Qt::Key_Alt);
    wheel(120);
    wheel(-120);
    EXPECT_EQ(altWheel, (std::vector{true, false}));
    EXPECT_EQ(zoom.size(), 2u);
    release(Qt::Key_Alt);
    EXPECT_FALSE(listener->altFlag());
}

TEST_F(KeyboardListenerTest, LosingTheFocusEndsEveryHeldKey)
{
    // A shortcut's dialog takes the focus while Ctrl and Alt are down; their releases go there.
    QWidget window;
    auto* dialog = new QLineEdit(&window);
    listener->setParent(&window);
    // The fixture's unique_ptr owns the listener, but a QWidget deletes its children. Declared
    // after the window, this guard runs before the window is destroyed and detaches the listener,
    // which would otherwise be deleted twice.
    const auto giveBack = qScopeGuard([this] { listener->setParent(nullptr); });
    window.show();
    // A widget only has the focus while its window is the active one.
    QApplication::setActiveWindow(&window);
    listener->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(listener->hasFocus());
    press(Qt::Key_Control);
    press(Qt::Key_Alt);
    ASSERT_TRUE(listener->controlFlag());
    dialog->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(dialog->hasFocus());
    EXPECT_FALSE(listener->controlFlag());
    EXPECT_FALSE(listener->altFlag());
    EXPECT_EQ(control.back(), false);
    // The test never sends the releases, so its own flags are cleared by hand; otherwise the wheel
    // event would still carry Ctrl and Alt.
    ctrlDown = altDown = false;
    wheel(120);
    EXPECT_TRUE(zoom.empty());
    EXPECT_TRUE(altWheel.empty());
}
