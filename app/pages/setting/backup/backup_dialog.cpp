/*
 * Shows the backup and restore cards and takes each tap through the same path: ask for a file,
 * show the loading overlay, hand the work to BackupRestore and report the result from its
 * callback. Every way out after the loading overlay is shown has to dismiss it again, including
 * the early return for a wrong file name. Success ends in a shared notice with one button, failure
 * in a toast, and a partial restore also lists the names that failed.
 */
#include "pages/setting/backup/backup_dialog.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/label_export/save_file_dialog.h"
#include "pages/setting/backup/backup_card.h"
#include "pages/setting/backup/open_file_dialog.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The success picture: a tick in a theme-coloured ring.
class SuccessMark : public QWidget {
public:
    explicit SuccessMark(QWidget* parent) : QWidget(parent)
    {
        const int side = qRound(uiRatio(70));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        kit::paintAsset(painter, QRectF(rect()), kIsQuorventa ? QStringLiteral("assets/icons/success@2x.png")
                                                              : QStringLiteral("assets/druma/icons/success@2x.png"));
    }
};

// `fontSize` has to be scaled already; it goes into the font as given.
QLabel* label(const QString& text, QRgb color, double fontSize, QWidget* parent)
{
    auto* view = new QLabel(text, parent);
    view->setAlignment(Qt::AlignCenter);
    view->setWordWrap(true);
    view->setFont(appTextStyle({.fontSize = fontSize}).font());
    // The mask drops the alpha byte and the padding keeps six digits: 0xFF333333 becomes #333333.
    // The transparent background keeps the box's own white, rounded style from being repeated
    // behind the text.
    view->setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    return view;
}

// The white 300 × 300 notice both success dialogs share.
void showSuccessDialog(const QString& titleKey, const QString& detail, std::function<void()> onCheck)
{
    // Checked before anything is created, so no box is left without an owner.
    OverlayService* service = overlayService();
    if (!service)
        return;
    auto* box = new QWidget;
    box->setFixedSize(qRound(uiRatio(300)), qRound(uiRatio(300)));
    // Lets a plain QWidget paint the background and rounded corners of its style sheet.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("background: white; border-radius: %1px;").arg(qRound(uiRatio(15))));
    auto* layout = new QVBoxLayout(box);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(new SuccessMark(box), 0, Qt::AlignHCenter);
    layout->addWidget(label(kitText(titleKey), kThemeColor, uiRatio(18), box));
    // Backup passes the target folder here; restore passes an empty string and gets no second
    // line.
    if (!detail.isEmpty())
        layout->addWidget(label(detail, 0xFF333333, uiRatio(13), box));
    // What the tap does is left to the caller: backup opens the folder, restore closes dialogs.
    auto* check = new AppButton({.title = QStringLiteral("button_checkFile"), .onTap = std::move(onCheck),
                                 .width = uiRatio(100), .height = uiRatio(30), .titleColor = Qt::white,
                                 .fontSize = uiRatio(13)},
                                box);
    layout->addWidget(check, 0, Qt::AlignHCenter);
    service->showDialog(box);
}

} // namespace

// The file dialogs come in from outside and are used through askPath() alone, so another
// implementation can stand in for the Qt ones. The context is kept for the whole life of the
// dialog, and both taps work with it.
BackupDialog::BackupDialog(BackupContext context, std::shared_ptr<SaveFileDialog> saveDialog,
                           std::shared_ptr<OpenFileDialog> openDialog, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_saveDialog(std::move(saveDialog))
    , m_openDialog(std::move(openDialog))
{
    // A build without a backup password writes plain archives: the card says so before the tap.
    const QString backupText = m_context.password.isEmpty() ? QStringLiteral("backup_text_unencrypted")
                                                            : QStringLiteral("backup_text");
    m_backupCard = new BackupCard(BackupCard::Kind::backup, QStringLiteral("backup"), backupText, QColor(0xFF333333), this);
    m_restoreCard = new BackupCard(BackupCard::Kind::restore, QStringLiteral("recove"), QStringLiteral("recover_text"),
                                   QColor::fromRgb(kThemeColor), this);
    connect(m_backupCard, &BackupCard::clicked, this, &BackupDialog::tapBackup);
    connect(m_restoreCard, &BackupCard::clicked, this, &BackupDialog::tapRestore);
    auto* layout = new QHBoxLayout(this);
    // Three equal stretches around two fixed-size cards give the same gap left, between and right.
    layout->addStretch();
    layout->addWidget(m_backupCard);
    layout->addStretch();
    layout->addWidget(m_restoreCard);
    layout->addStretch();
}

void BackupDialog::tapBackup()
{
    const std::optional<QString> path = m_saveDialog->askPath(QStringLiteral("backup.zip"), QString());
    // Cancelling leaves this dialog open, unlike cancelling a restore, which closes it. No loading
    // overlay is up yet, so there is nothing to dismiss.
    if (!path)
        return;
    showLodingLocalize(QStringLiteral("tips_saving"));
    // The folder is worked out beforehand and copied into the callback: /data/out/backup.zip gives
    // /data/out, which the success notice shows and opens.
    const QString folder = QFileInfo(*path).absolutePath();
    BackupRestore::backup(*path, m_context, this, [folder](const BackupRestore::BackupResult& result) {
        // The loading overlay goes first, so that this call can't close the success notice opened
        // below.
        dismissDialog();
        // A full disk has its own message because the user can act on it; all other failures share
        // one text.
        if (result.ok())
            backupSuccessDialog(folder);
        else
            showToastLocalize(result.diskFull() ? QStringLiteral("diskFull") : QStringLiteral("backup_file_error"));
    });
}

// Asks for an archive and starts the restore; the rest happens in restoreFinished() once the
// result is in.
void BackupDialog::tapRestore()
{
    const std::optional<QString> path = m_openDialog->askPath();
    if (!path) {
        closeOwnDialog(this);
        return;
    }
    showLodingLocalize(QStringLiteral("recover_loding"));
    // The loading overlay is already up and recove() is not reached on this path, so
    // restoreFinished() won't run and the overlay has to be dismissed here.
    if (!BackupRestore::isBackupFileName(*path)) {
        showToastLocalize(QStringLiteral("recover_failed"));
        dismissDialog();
        llog().d(QStringLiteral("还原模板数据 结束"));
        return;
    }
    BackupRestore::recove(*path, m_context, this,
                          [this](const BackupRestore::RestoreResult& result) { restoreFinished(result); });
}

// A failed restore ends with a toast and no reload. Full and partial ones both reload the library
// and show the success notice, as labels may have arrived in either case.
void BackupDialog::restoreFinished(const BackupRestore::RestoreResult& result)
{
    using Outcome = BackupRestore::RestoreResult::Outcome;
    if (result.outcome == Outcome::failed) {
        showToastLocalize(QStringLiteral("recover_failed"));
        dismissDialog();
        return;
    }
    // The callback may be unset, and calling an empty std::function throws.
    if (m_context.reloadLocal)
        m_context.reloadLocal();
    // Has to come before the success notice opens, or it could close that notice instead of the
    // loading overlay.
    dismissDialog();
    recoverSuccessDialog();
    // Some labels came without usable files: say which, so nothing goes missing unnoticed.
    if (result.outcome == Outcome::partial)
        customDialog({.title = QStringLiteral("recover_failed"), .content = result.failedNames.join(QLatin1Char('\n')),
                      .cancelTitle = QString()});
}

// `width` and `height` are passed to the frame as they are, so they must be scaled already. Both
// file dialogs get the overlay's window, and the content works with the program's default context.
void showBackupDialog(double width, double height)
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    auto saveDialog = std::make_shared<QtSaveFileDialog>(service->window());
    auto openDialog = std::make_shared<QtOpenFileDialog>(service->window());
    auto* content = new BackupDialog(defaultBackupContext(), saveDialog, openDialog);
    service->showDialog(publicDialogWidget(content, QStringLiteral("setting_BackupRecovery"),
                                           {.width = width, .height = height, .bgColor = QColor(0xFFF5F5F5)}));
}

// The folder is both the detail line and what the button opens. The callback contains no
// dismissDialog(), so it doesn't close the notice itself.
void backupSuccessDialog(const QString& folder)
{
    showSuccessDialog(QStringLiteral("backup_success"), folder,
                      [folder] { UrlTool::openExplorer(folder, {folder}); });
}

// The button calls dismissDialog() three times, so one tap reaches past this notice to the dialogs
// under it. The count rests on how they are stacked when a restore ends; recheck it if this is
// opened from another place.
void recoverSuccessDialog()
{
    showSuccessDialog(QStringLiteral("recover_success"), QString(), [] {
        for (int i = 0; i < 3; ++i)
            dismissDialog();
    });
}
