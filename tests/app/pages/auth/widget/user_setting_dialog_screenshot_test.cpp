/*
 * Renders the account settings and the dialogs opened from them into PNG files, using canned
 * service replies so the pictures need no real account. The test first prepares replies, avatar
 * and user model, then opens one dialog after another and saves the whole window each time. The
 * only check is that each file could be written; what it shows is left to the viewer.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/bind_dialog.h"
#include "pages/auth/widget/cancel_account_dialog.h"
#include "pages/auth/widget/contry_dialog.h"
#include "pages/auth/widget/user_setting_dialog.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

class UserSettingDialogScreenshot : public AuthWidgetFixture {};

// Pictures of the account settings and their dialogs for a look by eye; runs only when
// QV_SCREENSHOT_DIR names a folder (under a real display server).
TEST_F(UserSettingDialogScreenshot, SettingsAndItsDialogs)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
    window->resize(1600, 1000);
    env.service.reply("/api/user/getCountryName/7", CannedReply::envelope(200, R"("Germany")"));
    env.service.reply("/api/user/getCountryList",
                      CannedReply::envelope(200, R"([{"countryName":"Germany","id":7},{"countryName":"Niger","id":10}])"));
    QImage face(120, 120, QImage::Format_RGB32);
    face.fill(QColor(0xFF7FB3E6));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "png");
    env.service.reply("/avatar.png", {200, png.toStdString(), "image/png"});
    UserModel user = signedInUser();
    // The avatar is fetched over HTTP from the test service, so its address needs the service's
    // base URL.
    user.avatar = QString::fromStdString(env.service.baseUrl()) + QStringLiteral("/avatar.png");
    user.emailVerification = 0;
    user.facebookId = QStringLiteral("fb");
    env.storeUser(user);
    env.vm()->updataModel(user);
    const auto shoot = [&](const QString& name) {
        // Open replies must finish before the clock moves and events run; otherwise the picture
        // could miss a name or avatar still under way.
        env.waitFor([&] { return env.net.openReplies() == 0; });
        env.clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name)));
    };
    userSettingDialog();
    shoot(QStringLiteral("account_settings.png"));
    showBindDialog();
    shoot(QStringLiteral("account_bindings.png"));
    // Closed first so that the next dialog is pictured over the settings alone.
    service->dismiss();
    showContryDialog(7);
    shoot(QStringLiteral("account_country.png"));
    service->dismiss();
    showCancelAccountDialog();
    shoot(QStringLiteral("account_delete.png"));
}

} // namespace
