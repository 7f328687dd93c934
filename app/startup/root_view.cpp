/*
 * Puts the app's widget tree together in a fixed order: language and palette first, then the
 * overlay and toast hosts, then the home page. The home page receives its dialogs, side pages and
 * start-up checks as callbacks in HomeArgs, and works on the workspace view model read from its
 * provider.
 */
#include "startup/root_view.h"

#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/auth/widget/user_setting_dialog.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/workspace_label_tabs.h"
#include "keyboard/keyboard_owner.h"
#include "pages/home/home.h"
#include "pages/print_history/print_history_page.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/last_open/last_open_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/version/show_version.h"
#include "pages/share_template/widget/share_code_dialog.h"
#include "pages/share_template/widget/share_page.h"
#include "pages/share_template/widget/share_template_with_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "startup/app_theme.h"
#include "startup/plain_toast.h"
#include "widget/overlay/overlay_service.h"

#include <QLocale>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
{
    const std::shared_ptr<AppLang> lang = appLangProvider().read();
    // The catalog of the chosen language, loaded before the first text is looked up.
    const LocaleId locale = langLocale(lang->state());
    Localize::load(locale);
    // Child widgets without a locale of their own take this one, and the palette below reaches
    // them in the same way.
    setLocale(QLocale(locale.toString()));
    setPalette(appThemePalette());
    // Paints the palette's white Window colour behind whatever the children leave uncovered.
    setAutoFillBackground(true);
    // Sent once here until the home page's start-up checks send it on its builds.
    lang->initLang();

    // Dialogs and toasts lie over every page; the keys go to the top one, else to the label in
    // front, else to the home page.
    setOverlayService(new OverlayService(this));
    // The plain toast lies above any dialog.
    auto* plainToast = new PlainToastHost(this);
    setPlainToastHost(plainToast);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One view model goes to both the label tabs and the editor layer, so the two work on the same
    // state.
    const std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
    m_labelTabs = std::make_unique<WorkspaceLabelTabs>(workspace);
    HomeArgs home;
    home.labels = m_labelTabs.get();
    home.onNewLabel = [] { showNewSystemLabelDialog(); };
    home.editorLayer = new EditorConsumerWidget(workspace);
    home.startup.versionCheck = [] { showVersion(true, true); };
    // Looks the user up when called, not now, so a later sign-in is seen; a model that is not
    // signed in becomes nullopt.
    home.startup.signedInUser = []() -> std::optional<UserModel> {
        const UserModel user = userInfoViewModelProvider().read()->model();
        return user.isSignedIn() ? std::optional<UserModel>(user) : std::nullopt;
    };
    home.startup.openEmailCheck = [](const QString& email) { emailCheckDialog(email, false); };
    // Each call creates a new page without a parent, so the caller has to take it over. A menu
    // type without a case gives nullptr, which the caller must expect.
    home.makePage = [](HomeMenuType type) -> QWidget* {
        switch (type) {
        case HomeMenuType::lastOpen: {
            LastOpenPageServices sharing;
            sharing.shareText = [](const TemplateModel& label, auto done) { shareTextOf(label, std::move(done)); };
            sharing.showShareCode = showShareCodeDialog;
            return new LastOpenPage(std::move(sharing));
        }
        case HomeMenuType::myTemplate: return new HomeTemplateWidget;
        case HomeMenuType::shareTemplate: return new SharePage;
        case HomeMenuType::printHistory: return new PrintHistoryPage;
        default: return nullptr;
        }
    };
    // Designated initialisers must keep the order in which HomeUserActions declares its fields.
    home.rightColumn = HomeUserActions{
        .openLogin = [] { loginDialog(false); },
        .openUserSettings = [] { userSettingDialog(); },
        .openSettings = [] { showSettingDialog(); },
    };
    // The arguments are moved from here, so every field has to be filled in before this line.
    auto* homePage = new Home(std::move(home), this);
    // Without a keyboard owner the page is still built, but it is not registered for keys.
    if (KeyboardOwner* keys = keyboardOwner())
        keys->setHome(homePage);
    layout->addWidget(homePage);
    // The home page was created after the toast host and so lies above it among the siblings;
    // raising the host puts it back on top.
    plainToast->raise();
}

// Defined here because deleting the unique_ptr's object needs the complete WorkspaceLabelTabs,
// which the header only declares.
MyApp::~MyApp() = default;
