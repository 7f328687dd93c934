/*
 * Drives the question dialog, its titled frame and two ready-made notices with real clicks and
 * keys on top of the overlay service. A typical test opens a dialog, uses the returned tag to look
 * up its content, clicks a button, and then reads the outcome from dialogTags() and from what the
 * callbacks recorded. The content's parent widget acts as the mask, so clicks beside a dialog are
 * sent there. Frames that are never handed to the service are held by unique_ptr instead.
 */
#include "widget/dialog/custom_dialog.h"

#include "../kit_fixture.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

namespace {

class CustomDialogTest : public KitFixture {
protected:
    // Finds the answer buttons by their title keys and sorts them by x, because findChildren()
    // follows the object tree and not the screen. With both present, index 0 is cancel and index 1
    // is ok. x() is relative to the parent widget, so the order is meaningful only while the
    // buttons share a parent.
    std::vector<AppButton*> buttons(const QString& tag) const
    {
        std::vector<AppButton*> out;
        for (AppButton* b : service->dialogContent(tag)->findChildren<AppButton*>()) {
            if (b->args().title == QStringLiteral("button_ok") || b->args().title == QStringLiteral("button_cancel"))
                out.push_back(b);
        }
        std::sort(out.begin(), out.end(), [](AppButton* a, AppButton* b) { return a->x() < b->x(); });
        return out;
    }
};

TEST_F(CustomDialogTest, ContentOnlyGivesTheDefaultQuestion)
{
    const QString tag = customDialog({.content = QStringLiteral("sure?")});
    auto* frame = qobject_cast<PublicDialogWidget*>(service->dialogContent(tag));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(qRound(uiRatio(500)), qRound(uiRatio(270))));
    EXPECT_EQ(frame->titleLabel()->text(), kitText(QStringLiteral("tips")));
    const auto b = buttons(tag);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->args().title, QStringLiteral("button_cancel"));
    EXPECT_EQ(b[1]->args().title, QStringLiteral("button_ok"));
    // Each button takes half the dialog's width less 45 design units: at a factor of 1 that is 250
    // - 45 = 205 pixels.
    EXPECT_EQ(b[0]->width(), qRound(uiRatio(500) / 2 - uiRatio(45)));
    EXPECT_EQ(b[0]->y(), b[1]->y());
    // The point (5, 5) of the mask lies beside the frame, so this click dismisses the dialog under
    // the default options.
    QTest::mouseClick(frame->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(CustomDialogTest, WithoutCancelTheOkButtonIsCentred)
{
    // An empty cancelTitle removes the cancel button, while leaving the field out keeps the
    // default one.
    const QString tag = customDialog({.content = QStringLiteral("x"), .cancelTitle = QString()});
    const auto b = buttons(tag);
    ASSERT_EQ(b.size(), 1u);
    // QRect::center() rounds down, for example to 99 for a 200-pixel button, so the comparison
    // below allows 2 pixels.
    const int centre = b[0]->mapTo(service->dialogContent(tag), b[0]->rect().center()).x();
    EXPECT_NEAR(centre, service->dialogContent(tag)->width() / 2, 2);
}

TEST_F(CustomDialogTest, MaskClickCanBeRefused)
{
    const QString tag = customDialog({.content = QStringLiteral("x"), .clickMaskDismiss = false});
    QTest::mouseClick(service->dialogContent(tag)->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(service->dialogTags(), QStringList({tag}));
}

TEST_F(CustomDialogTest, OkClosesBeforeItsCallbacksRun)
{
    QStringList order;
    QString second;
    const QString tag = customDialog({.content = QStringLiteral("x"),
                                      .onOK = [&] {
                                          order << QStringLiteral("ok");
                                          // Opening a dialog from inside the callback exposes the
                                          // order: a close that ran after the callbacks could take
                                          // this new dialog instead of the first.
                                          second = customDialog({.content = QStringLiteral("next"), .tag = QStringLiteral("next")});
                                      },
                                      .onRefOK = [&] { order << QStringLiteral("ref"); },
                                      .tag = QStringLiteral("first")});
    service->showToast(new QWidget);  // a toast on screen must not take the close
    QTest::mouseClick(buttons(tag)[1], Qt::LeftButton);
    // onRefOK runs ahead of onOK, although it is listed after it in the options.
    EXPECT_EQ(order, QStringList({QStringLiteral("ref"), QStringLiteral("ok")}));
    EXPECT_EQ(service->dialogTags(), QStringList({QStringLiteral("next")}));
    EXPECT_EQ(service->toastCount(), 1);
}

TEST_F(CustomDialogTest, CancelClosesThenCallsAndTheCrossCallsNothing)
{
    int cancels = 0, oks = 0;
    QString tag = customDialog({.content = QStringLiteral("x"), .onOK = [&] { ++oks; }, .onCancel = [&] { ++cancels; }});
    QTest::mouseClick(buttons(tag)[0], Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    // The same counters are used again, so cancels staying at 1 below shows that the cross ran
    // neither callback.
    tag = customDialog({.content = QStringLiteral("x"), .onOK = [&] { ++oks; }, .onCancel = [&] { ++cancels; }});
    auto* frame = qobject_cast<PublicDialogWidget*>(service->dialogContent(tag));
    QTest::mouseClick(frame->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
}

TEST_F(CustomDialogTest, EnterAnswersWithOk)
{
    int oks = 0;
    customDialog({.content = QStringLiteral("x"), .onOK = [&] { ++oks; }});
    // Nothing here sets the focus: opening the dialog must have moved it to a widget that passes
    // Return on as ok.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(oks, 1);
}

TEST_F(CustomDialogTest, PublicFrameDefaultsAndOptions)
{
    std::unique_ptr<PublicDialogWidget> plain(publicDialogWidget(new QLabel(QStringLiteral("c")), QStringLiteral("t")));
    EXPECT_EQ(plain->size(), QSize(qRound(kPrintDialogW()), qRound(kPrintDialogH())));
    ASSERT_NE(plain->titleBar(), nullptr);
    EXPECT_EQ(plain->titleBar()->height(), qRound(kDialogTitleWidgetHeight()));
    EXPECT_NE(plain->closeButton(), nullptr);

    std::unique_ptr<PublicDialogWidget> bare(
        publicDialogWidget(new QLabel(QStringLiteral("c")), QStringLiteral("t"), {.showBlueTitleWidget = false}));
    // Without the blue title bar there is no cross either, so closeButton() can be null and the
    // dialog needs another way to close.
    EXPECT_EQ(bare->titleBar(), nullptr);
    EXPECT_EQ(bare->closeButton(), nullptr);
}

TEST_F(CustomDialogTest, OwnCloseCallbackReplacesTheClose)
{
    int closes = 0;
    // With onTapClose set, the cross only calls it and the dialog stays registered. A caller that
    // passes it has to dismiss the dialog itself.
    auto* frame = publicDialogWidget(new QLabel(QStringLiteral("c")), QStringLiteral("t"), {.onTapClose = [&] { ++closes; }});
    service->showDialog(frame, {.tag = QStringLiteral("own")});
    QTest::mouseClick(frame->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(service->dialogTags(), QStringList({QStringLiteral("own")}));
}

TEST_F(CustomDialogTest, SpreadsheetNoticeClosesWithItsButton)
{
    showCustomDialog();
    // The tag is read from the service's list, and this check keeps front() from being called on
    // an empty one.
    ASSERT_EQ(service->dialogTags().size(), 1);
    QWidget* frame = service->dialogContent(service->dialogTags().front());
    // These sizes are plain pixels, not scaled by uiRatio as in the question dialog.
    EXPECT_EQ(frame->size(), QSize(500, 300));
    AppButton* ok = nullptr;
    for (AppButton* b : frame->findChildren<AppButton*>()) {
        if (b->args().title == QStringLiteral("button_ok"))
            ok = b;
    }
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), QSize(150, 40));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(CustomDialogTest, FontSizeAlertIsItsOwnDialog)
{
    showIOSDialog(window.get(), Qt::blue);
    // The alert is a QDialog below the window, found by its object name. It never enters the
    // overlay service's list, so dismissing overlays does not reach it.
    auto* alert = window->findChild<QDialog*>(QStringLiteral("fontSizeAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(service->dialogTags().isEmpty());
    QTest::mouseClick(alert->findChild<AppButton*>(), Qt::LeftButton);
    EXPECT_FALSE(alert->isVisible());
}

} // namespace
