/*
 * Drives the share code dialog through the overlay service of KitFixture: showShareCodeDialog
 * opens it, the test finds it by its tag, clicks a button, and then reads the clipboard, the open
 * dialogs and the toasts.
 */
#include "pages/share_template/widget/share_code_dialog.h"

#include "app/widget/kit_fixture.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace {

using ShareCodeDialogTest = KitFixture;

TEST_F(ShareCodeDialogTest, CopyPutsTheTextOnTheClipboardClosesAndSaysSo)
{
    // The clipboard outlives a single test, so it gets a known value first; otherwise a leftover
    // text could make the later comparison pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const QString text = QStringLiteral("Open the label with ✪AB12✪ in the desktop editor");
    showShareCodeDialog(text);
    ASSERT_EQ(service->dialogTags().size(), 1);
    auto* frame = qobject_cast<PublicDialogWidget*>(service->dialogContent(service->dialogTags().front()));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("Share Template"));
    // The expected sizes are cut to int, not rounded, so a scaled width of 700.8 would count as
    // 700.
    EXPECT_EQ(frame->size(), QSize(int(uiRatio(700)), int(uiRatio(400))));
    auto* dialog = frame->findChild<ShareCodeDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textLabel()->text(), text);
    EXPECT_EQ(dialog->copyButton()->width(), int(uiRatio(200)));

    QTest::mouseClick(dialog->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // Checked straight after the click, so closing must happen within the click handler.
    EXPECT_TRUE(service->dialogTags().isEmpty());
    ASSERT_EQ(service->toastCount(), 1);
    EXPECT_EQ(service->toastContents().front()->findChild<QLabel*>()->text(), QStringLiteral("Copied to Clipboard"));
}

TEST_F(ShareCodeDialogTest, CancelClosesAndCopiesNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    showShareCodeDialog(QStringLiteral("✪AB12✪"));
    auto* dialog = service->dialogContent(service->dialogTags().front())->findChild<ShareCodeDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    // The seeded text is still there, which shows that cancelling did not write to the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(service->toastCount(), 0);
}

} // namespace
