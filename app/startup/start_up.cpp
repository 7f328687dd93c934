#include "startup/start_up.h"

#include "common/log/console.h"
#include "common/log/llog.h"
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/database/orphan_label_folders.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/edit/provider/net/catalogue_services.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/net_font_file_downloader.h"
#include "pages/edit/provider/net/net_font_service.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "pages/edit/provider/save/label_save_context.h"
#include "pages/edit/provider/save/label_save_journal.h"
#include "pages/home/provider/package_version.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/setting/backup/backup_context.h"
#include "pages/setting/backup/backup_journal.h"
#include "pages/setting/backup/restore_journal.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "pages/template_widget/tool/template_tool.h"
#include "pages/share_template/widget/share_template_with_dialog.h"
#include "pages/share_template/widget/template_uploader.h"
#include "pages/template_widget/widget/template_upload_sharing.h"
#include "startup/custom_mouse.h"
#include "startup/hive_key_value_store.h"
#include "startup/root_view.h"
#include "startup/single_instance.h"
#include "startup/window_size_config.h"
#include "tool/file/file_tool.h"
#include "widget/app_fonts.h"
#include "widget/overlay/app_overlay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <cerrno>

namespace {

// The parts that need the signed-in user read it from the one holder, hear of every change of
// its token, and open the sign-in dialog when they need a user.
void joinSignedInUser()
{
    TemplateTool::services().accessToken = [] { return userInfoViewModelProvider().read()->model().accessToken; };
    setTemplateLibraryUserSource([] { return userInfoViewModelProvider().read()->model(); });
    setTemplateLibrarySignIn([] { loginDialog(true); });
    static QString lastToken = userInfoViewModelProvider().read()->model().accessToken;
    static state::Subscription tokenWatch = userInfoViewModelProvider().watch([](const UserInfoState& state) {
        if (state.user.accessToken == lastToken)
            return;
        lastToken = state.user.accessToken;
        templateLibraryUserChanged();
    });
}

// Uploads and shares from the library's card menus.
void joinTemplateUpload()
{
    auto uploader = std::make_shared<TemplateUploader>();
    uploader->setShare([](const TemplateModel& label) { shareTemplateWithDialog(label); });
    setTemplateUploadSharing(uploader);
}

StartUpNotice& startUpNotice()
{
    static StartUpNotice notice = [](QWidget* window, const QString& text) {
        QMessageBox::critical(window ? window->window() : nullptr, QCoreApplication::applicationName(), text);
    };
    return notice;
}

} // namespace

namespace {

// The reason in the user's language: the system's, as the file classes word it, or the catalog's
// for what the database itself found (a file too large, a damaged box).
QString storageReason(const hive::HiveError& why, const Localize& texts)
{
    if (why.osError != 0)
        return qt_error_string(why.osError == EDQUOT ? ENOSPC : why.osError);  // a quota is a full disk too
    if (why.maxFileBytes > 0)
        return texts.storageFileTooLarge(why.fileBytes, why.maxFileBytes);
    return texts.storageDamaged();
}

} // namespace

QString storageFailureText(const hive::HiveError& why, const QString& dataFolder)
{
    const Localize texts = Localize::current() ? *Localize::current() : Localize::load(LocaleId::system());
    const QString folder = QDir::toNativeSeparators(dataFolder);
    const QString reason = storageReason(why, texts);
    if (why.kind == hive::HiveError::Kind::Locked)
        return texts.dataFolderInUse(folder, reason);
    if (why.osError == EROFS || why.osError == EACCES || why.osError == EPERM)
        return texts.dataFolderReadOnly(folder, reason);
    return texts.storageUnusable(folder, reason);
}

void setStartUpNotice(StartUpNotice notice)
{
    startUpNotice() = std::move(notice);
}

StartUp startApplication(QWidget* view, const QStringList& arguments, const QString& dataDir)
{
    // Lives with the view: it listens for later starts for the whole run.
    auto* guard = new SingleInstance();
    guard->setParent(view);
    const bool handedOver = guard->handOverOrListen(SingleInstance::brandIdentifier(), arguments,
                                                    [window = QPointer<QWidget>(view)](const QStringList& received) {
                                                        consoleLine(QLatin1Char('[') + received.join(QStringLiteral(", "))
                                                                    + QLatin1Char(']'));
                                                        if (!window)
                                                            return;
                                                        QWidget* top = window->window();
                                                        top->showNormal();
                                                        top->raise();
                                                        top->activateWindow();
                                                    });
    if (handedOver)
        return StartUp::handedOver;

    const QString version = packageVersion();
    intCustomMouse(dataDir);
    QLocale::setDefault(QLocale::system());
    fileTool().configDirectory();
    new WindowSizeKeeper(view, windowSizeConfig());
    // Nothing may read or write local data before every box is open; a box held by another
    // process leaves the program nothing safe to run on.
    // A restore the program did not live to finish goes before its folders could pass for the
    // user's own.
    bool restoreTakenBack = false;
    const QString dataFolder = fileTool().appDataSaveDirectoryPath();
    const std::optional<OrphanLabelFolders> opened = openLocalStore(hiveDB(), dataFolder, fileTool().templateDirPath(),
                                       [view, dataFolder](const hive::HiveError& why) {
                                           consoleLine(QStringLiteral("The local database cannot be opened: ") + why.message);
                                           // A console line alone reaches nobody who started the program from the desktop.
                                           if (startUpNotice())
                                               startUpNotice()(view, storageFailureText(why, dataFolder));
                                       },
                                       [&restoreTakenBack] {
                                           restoreTakenBack = RestoreJournal::takeBackCutOff(defaultBackupContext());
                                           // A save or backup cut off: the label's record follows its folder, and what
                                           // the backup left beside the archive and in its working copy goes.
                                           LabelSaveJournal::settleCutOff(hiveDB(), saveJournalPath(), fileTool().templateDirPath());
                                           BackupJournal::clearCutOff(defaultBackupContext());
                                       });
    if (!opened)
        return StartUp::failed;
    NetService::init(API::baseUrl(), API::defHeaders(version));
    netSerice().setToastSink([](const QString& keyOrText) { showToastLocalize(keyOrText); });
    installAppLangServices({std::make_shared<HiveKeyValueStore>(),
                            [](const QString& code) { netSerice().updateHeaders({}, code); }, nullptr});
    installUserInfoServices({{}, {}, [](const QString& key) { showToastLocalize(key); }, [] { showLodingLocalize(); },
                             [] { dismissDialog(); }});
    // The stored sign-in puts its token into the headers before any view sends a request.
    userInfoViewModelProvider().read()->state();

    installFontCatalogServices({std::make_shared<NetFontService>(netSerice()),
                                std::make_shared<NetFontFileDownloader>(fileTool().fontFileDirPath()),
                                std::make_shared<HiveKeyValueStore>(), nullptr});
    CatalogueServices catalogues;
    catalogues.net = &netSerice();
    catalogues.db = &hiveDB();
    catalogues.deviceName = [] { return selectPrinterViewModelProvider().read()->state().deviceName; };
    catalogues.currentUser = [] { return userInfoViewModelProvider().read()->model(); };
    catalogues.imageHistoryFolder = [] { return fileTool().imageHistoryDirPath(); };
    catalogues.toast = [](const QString& key) { showToastLocalize(key); };
    catalogues.showLoading = [] { showLodingLocalize(); };
    catalogues.dismissLoading = dismissLoading;
    catalogues.askSignIn = [] { loginDialog(true); };
    catalogues.watchLanguage = [](std::function<void()> changed) {
        return appLangProvider().read()->watch([changed](const LangType&) { changed(); });
    };
    catalogues.watchPrinterModel = [](std::function<void()> changed) {
        return selectPrinterViewModelProvider().read()->watch([changed](const PrinterInfoModel&) { changed(); });
    };
    catalogues.watchUser = [](std::function<void()> changed) {
        return userInfoViewModelProvider().read()->watch([changed](const auto&) { changed(); });
    };
    installCatalogueServices(std::move(catalogues));
    joinSignedInUser();
    joinTemplateUpload();
    // The editor finds a label's printer model (half-inch, colour) in the catalogue holder.
    printerCatalogueLookup().catalogue = [] {
        const auto holder = printerInfoViewModelProvider().read();
        return holder->models().isEmpty() ? holder->localModels() : holder->models();
    };
    registerAppFontSubstitutes();
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MyApp(view));
    if (opened->recovered > 0) {
        const QString folder = QDir::toNativeSeparators(recoveredLabelFolder(fileTool().templateDirPath()));
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->recoveredLabelFolders(folder) : QStringLiteral("recoveredLabelFolders"), ToastKind::notice);
    }
    // Said once: the opening left the data files holding only what could be read.
    if (!hiveDB().damagedFilesKept().isEmpty()) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(hiveDB().damagedFilesKept().front()).absolutePath());
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->damagedRecordsKept(folder) : QStringLiteral("damagedRecordsKept"), ToastKind::notice);
    }
    if (restoreTakenBack)
        showToastLocalize(QStringLiteral("recover_interrupted"), ToastKind::notice);
    return StartUp::started;
}
