/*
 * Runs shareTemplateWithDialog from the call to what the user sees: a dialog with the share text,
 * a toast with the reason, or nothing further. A fake service supplies credentials and share
 * codes, and the fixture fills a ShareTemplateContext from which the family builds a provider for
 * a label. A test changes labels, replies or keys first and then calls share, which returns once
 * the overlay has closed.
 */
#include "pages/share_template/widget/share_template_with_dialog.h"

#include "app/pages/share_template/provider/share_fixture.h"
#include "app/widget/kit_fixture.h"
#include "pages/share_template/provider/share_local_label_files.h"
#include "pages/share_template/widget/share_code_dialog.h"

#include "widget/kit_text.h"

#include <QLabel>

namespace {

// The calling pattern over a share of the fake service: overlay, then the dialog or a toast.
class ShareWithDialogTest : public KitFixture {
protected:
    ShareWithDialogTest()
        : net(QString::fromStdString(fake.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        // Messages from the service client are swallowed here, so toastTexts sees just those that
        // reach the overlay service.
        net.setToastSink([](const QString&) {});
        context.library.net = &net;
        context.library.deviceName = [] { return QStringLiteral("M1"); };
        context.library.user = [] {
            UserModel user;
            user.accessToken = QStringLiteral("token");
            // The tests give a label userId 77 to make it the signed-in user's own.
            user.id = 77;
            return user;
        };
        context.keys = testSigningKeys();
        // Uploads read from the temporary directory, whose path is copied into the closure. The
        // tests put no label folder there, so a local label has no files to send.
        context.uploadLocal = [root = dir.path()](const TemplateModel& label, const AliYunOssModel& credentials, auto done) {
            ShareLocalLabelFiles::upload(root, label, credentials, std::move(done));
        };
        fake.reply("/api/share/getAliSTS", CannedReply::envelope(200, kCredentials));
        fake.reply("/api/share/v2/getShareCodeById", CannedReply::envelope(200, R"("Take it ✪ID1✪")"));
    }

    // The overlay has to be open as soon as the call returns; otherwise the wait below would end
    // before the share had run.
    void share(const TemplateModel& label)
    {
        shareTemplateWithDialog(label, family);
        EXPECT_TRUE(service->loadingOpen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->loadingOpen(); }, 10000));
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (QWidget* toast : service->toastContents())
            texts << toast->findChild<QLabel*>()->text();
        return texts;
    }

    // Must stay declared before net, whose initialiser asks it for the base URL; members are
    // constructed in declaration order.
    FakeService fake;
    NetService net;
    QTemporaryDir dir;
    ShareTemplateContext context;
    // The closure reads context when it builds a provider, so a test can still change the context
    // before it calls share.
    ShareTemplateFamily family{[this](const TemplateModel& label) { return std::make_shared<ShareTemplateProvider>(label, context); }};
};

TEST_F(ShareWithDialogTest, TheShareTextComesUpInTheDialogOnceTheOverlayHasClosed)
{
    TemplateModel own = makeTemplateModel(QStringLiteral("Mine"));
    // With an id and the user's own userId the label is shared by id, so the text comes from the
    // getShareCodeById reply.
    own.id = 12;
    own.userId = 77;
    own.localStorageType = 2;
    share(own);
    ASSERT_EQ(service->dialogTags().size(), 1);
    auto* dialog = service->dialogContent(service->dialogTags().front())->findChild<ShareCodeDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textLabel()->text(), QStringLiteral("Take it ✪ID1✪"));
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(ShareWithDialogTest, AFailedShareShowsNoDialogAndSaysWhyWhenNobodyElseHas)
{
    TemplateModel local = makeTemplateModel(QStringLiteral("No preview"));
    // Names a folder that does not exist under the temporary directory, which leads to the missing
    // resource message.
    local.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    share(local);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(toastTexts(), QStringList{"The file resource is missing, you can try to edit and repair or delete it directly"});

    // Refused credentials: the service client has spoken; nothing more is shown.
    CannedReply refused;
    refused.status = 500;
    refused.body = "{}";
    fake.reply("/api/share/getAliSTS", refused);
    // The toast from the first half may still be showing, so the count is compared with this value
    // and not with zero.
    const int toastsBefore = service->toastCount();
    TemplateModel own = makeTemplateModel(QStringLiteral("Mine"));
    own.id = 12;
    own.userId = 77;
    own.localStorageType = 2;
    share(own);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(service->toastCount(), toastsBefore);
}

TEST_F(ShareWithDialogTest, ABuildWithoutSigningKeysSaysSharingIsNotAvailable)
{
    // Set before share, so the provider is built with empty keys.
    context.keys = SigningKeys{};
    TemplateModel local = makeTemplateModel(QStringLiteral("Local"));
    local.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    share(local);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(toastTexts(), QStringList{kitText(QStringLiteral("cloudUnavailable"))});
    // The missing keys end the share before credentials are even requested.
    EXPECT_EQ(fake.requestCount(), 0u);
}

} // namespace
