/*
 * Drives the save-as-new-name dialog with simulated clicks and keys and checks which of its two
 * callbacks run and with what text. Calls records both: a count of cancels and, in order, the
 * names confirmed. Most tests show the dialog on its own through dialogFor(); the last one puts it
 * in a window's overlay, where closing can be observed.
 */
#include "pages/edit/dialog/save_new_name_dialog.h"

#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/overlay/overlay_service.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Calls {
    int cancelled = 0;
    std::vector<QString> confirmed;
};

// Both callbacks keep a reference to `calls`, so it must outlive the dialog. The tests declare
// Calls first, and locals are destroyed in reverse order.
std::unique_ptr<SaveNewNameDialog> dialogFor(Calls& calls, const QString& name)
{
    auto dialog = std::make_unique<SaveNewNameDialog>([&calls] { ++calls.cancelled; },
                                                      [&calls](const QString& text) { calls.confirmed.push_back(text); },
                                                      makeTemplateModel(name), QStringLiteral("eidtor_toolSaveOther"));
    dialog->show();
    return dialog;
}

} // namespace

TEST(SaveNewNameDialog, OkHandsOverTheLabelsNameUntouched)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    EXPECT_EQ(dialog->nameField()->field()->text(), QStringLiteral("Label 1"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(calls.confirmed, std::vector<QString>{QStringLiteral("Label 1")});
    // OK only hands over the name; the dialog itself stays up.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(calls.cancelled, 0);
}

TEST(SaveNewNameDialog, OkHandsOverTheTextAsTypedEvenEmpty)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    QLineEdit* edit = dialog->nameField()->field();
    // Typing replaces a selection; without this the new text would be added to "Label 1".
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("  spaced  "));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    edit->clear();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The outer spaces must survive, and the second click must add a second entry. QString()
    // matches any empty text, since Qt compares null and empty strings as equal. The extra
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(calls.confirmed, (std::vector<QString>{QStringLiteral("  spaced  "), QString()}));
}

TEST(SaveNewNameDialog, EnterCallsNothingAndCancelCallsOnlyCancel)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    // Return in the field must not act as a press of OK.
    QTest::keyClick(dialog->nameField()->field(), Qt::Key_Return);
    EXPECT_TRUE(calls.confirmed.empty());
    EXPECT_EQ(calls.cancelled, 0);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(calls.cancelled, 1);
    EXPECT_TRUE(calls.confirmed.empty());
}

TEST(SaveNewNameDialog, TheClearButtonEmptiesTheFieldAndOkHandsOverTheEmptyText)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    QWidget* clear = dialog->nameField()->cleanButton();
    // ASSERT ends the test here, before a null button is used below.
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
    EXPECT_TRUE(dialog->nameField()->field()->text().isEmpty());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(calls.confirmed, std::vector<QString>{QString()});
}

// In the window's overlay: the frame's close cross closes the dialog and calls neither action.
TEST(SaveNewNameDialog, TheCloseCrossClosesWithoutCallingEitherAction)
{
    QWidget window;
    window.resize(1000, 700);
    auto* overlay = new OverlayService(&window);
    // The overlay service is set globally, while this overlay is a child of the local window and
    // dies with it. It is therefore reset to null at the end, so that later tests do not reach a
    // deleted object.
    setOverlayService(overlay);
    window.show();
    Calls calls;
    auto* dialog = new SaveNewNameDialog([&calls] { ++calls.cancelled; }, [&calls](const QString& text) { calls.confirmed.push_back(text); },
                                         makeTemplateModel(QStringLiteral("Label 1")), QStringLiteral("eidtor_toolSaveOther"));
    overlay->showDialog(dialog, {.tag = QStringLiteral("saveAs"), .backDismiss = false});
    QTest::keyClick(dialog->nameField()->field(), Qt::Key_Return);
    // Return must not close the dialog either, so its tag is still the only one listed.
    EXPECT_EQ(overlay->dialogTags(), QStringList{QStringLiteral("saveAs")});
    auto* frame = dialog->findChild<PublicDialogWidget*>();
    ASSERT_NE(frame, nullptr);
    QTest::mouseClick(frame->closeButton(), Qt::LeftButton);
    // Deferred deletions wait for an event loop that this test does not run, so they are delivered
    // by hand before the final checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay->dialogTags().isEmpty());
    EXPECT_EQ(calls.cancelled, 0);
    EXPECT_TRUE(calls.confirmed.empty());
    setOverlayService(nullptr);
}
