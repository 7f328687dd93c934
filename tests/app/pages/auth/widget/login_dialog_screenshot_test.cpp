#include "auth_widget_fixture.h"

#include "pages/auth/widget/login_dialog.h"
#include "pages/auth/widget/user_login_page.h"

#include <QDir>

namespace {

class LoginDialogScreenshot : public AuthWidgetFixture {};

// Pictures of the main page and the e-mail page for a look by eye; runs only when
// QV_SCREENSHOT_DIR names a folder (under a real display server).
TEST_F(LoginDialogScreenshot, MainAndEmailPages)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
    window->resize(1600, 1000);
    loginDialog();
    auto* page = inDialog<UserLoginPage>(UserLoginPage::kDialogTag);
    ASSERT_TRUE(page);
    const auto shoot = [&](const QString& name) {
        env.clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name)));
    };
    shoot(QStringLiteral("login_main.png"));
    agreementStateVMProvider().read()->change();
    page->setPage(LoginPageType::emailLogin);
    shoot(QStringLiteral("login_email.png"));
}

} // namespace
