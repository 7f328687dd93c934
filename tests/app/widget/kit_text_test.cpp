/*
 * Checks that a message key given to a kit view is shown in the current language and that views
 * already built follow a change of language. The language sits behind a global provider and would
 * outlast a test, so the fixture sets English before and after each one.
 */
#include "widget/kit_text.h"

#include "app/l10n/memory_key_value_store.h"
#include "kit_fixture.h"
#include "l10n/app_lang.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"

#include <QLabel>

namespace {

class KitTextTest : public KitFixture {
protected:
    void SetUp() override { appLangProvider().read()->changeLang(LangType::en); }
    void TearDown() override { appLangProvider().read()->changeLang(LangType::en); }
};

TEST_F(KitTextTest, KeysShowTheirMessageAndOtherTextsStayAsTheyAre)
{
    EXPECT_EQ(kitText(QStringLiteral("button_ok")), QStringLiteral("OK"));
    EXPECT_EQ(kitText(QStringLiteral("tips")), QStringLiteral("Prompt"));
    EXPECT_EQ(kitText(QStringLiteral("net error timeout")), QStringLiteral("net error timeout"));
    EXPECT_EQ(kitText(QString()), QString());
}

TEST_F(KitTextTest, ShownTextsFollowAChangeOfLanguage)
{
    // Not handed to the service, so the test owns the frame and has to free it.
    std::unique_ptr<PublicDialogWidget> frame(publicDialogWidget(new QLabel, QStringLiteral("tips")));
    showToastLocalize(QStringLiteral("button_ok"));
    // Kept across the changes of language below, so this same label has to update in place.
    auto* toastLabel = service->toastContents().front()->findChild<QLabel*>();
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("Prompt"));
    EXPECT_EQ(toastLabel->text(), QStringLiteral("OK"));
    // A language without a catalog here shows the keys; what matters is that the views follow.
    appLangProvider().read()->changeLang(LangType::de);
    EXPECT_EQ(frame->titleLabel()->text(), kitText(QStringLiteral("tips")));
    EXPECT_EQ(toastLabel->text(), kitText(QStringLiteral("button_ok")));
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("Prompt"));
}

} // namespace

