#include "pages/setting/version/show_version.h"

#include "pages/setting/version/version_check_view_model.h"
#include "pages/setting/version/version_dialogs.h"
#include "widget/overlay/app_overlay.h"

void showVersion(bool useIgnoreList, bool isAutoCheck, VersionCheckViewModel* check)
{
    std::shared_ptr<VersionCheckViewModel> held;
    if (!check) {
        held = versionCheckViewModelProvider().read();
        check = held.get();
    }
    if (!isAutoCheck)
        showLodingLocalize();
    // `held` keeps the program's holder alive until the answer is in.
    check->check(useIgnoreList, [isAutoCheck, held](const VersionModel& answer, bool reached) {
        if (!isAutoCheck)
            dismissLoading();
        // Without an answer nothing is known about newer versions: the user who asked hears so.
        if (!reached) {
            if (!isAutoCheck)
                showToastLocalize(QStringLiteral("versionCheckFailed"), ToastKind::notice);
            return;
        }
        if (!answer.showDialog)
            return;
        if (answer.hasNewVersion)
            showVersionCheckDialog(answer);
        else if (!isAutoCheck)
            showVersionLatestDialog(answer);
    });
}
