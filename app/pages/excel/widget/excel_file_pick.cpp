/*
 * Shows the entries of the file view model as rows and turns taps on them into calls to that
 * model. Changes to the list or to its paging state come back through two watches, which build the
 * rows anew. A chosen entry, whether double-tapped, confirmed with OK or just added from disk,
 * goes through userExcel, which obtains a local path, closes the chooser and passes the path on.
 * Work that may finish later holds its own copies or a QPointer, because the chooser can be gone
 * by then.
 */
#include "pages/excel/widget/excel_file_pick.h"

#include "common/color/app_colors.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/excel/widget/excel_file_row.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

ExcelFilePick::ExcelFilePick(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // The dialog frame made below is 650 high; the content takes 50 less.
    setFixedSize(int(uiRatio(1000)), int(uiRatio(650) - uiRatio(50)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* listBox = new QWidget;
    m_list = new QVBoxLayout(listBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_scroll->setWidget(listBox);
    column->addWidget(m_scroll, 1);
    // Scrolling changes the value, while added rows or a resize change the range. The second
    // signal matters for a list too short to scroll, where the value never moves.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ExcelFilePick::loadMoreNearEnd);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ExcelFilePick::loadMoreNearEnd);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(int(uiRatio(20)), int(uiRatio(10)), int(uiRatio(20)), int(uiRatio(15)));
    auto* tips = new QLabel(keyLookup(QStringLiteral("supportedFileFormatsXlsXlsxCsv")) + u' ' + keyLookup(QStringLiteral("xlsTips")));
    tips->setFont(appTextStyle({.color = 0xFF8C8C8C, .fontSize = uiRatio(13)}).font());
    tips->setStyleSheet(QStringLiteral("color:#8C8C8C"));
    tips->setWordWrap(true);
    bottom->addWidget(tips, 1);
    bottom->addWidget(appButton({.title = QStringLiteral("uploadExcel"), .onTap = [this] { uploadNewFile(); },
                                 .width = uiRatio(200), .height = uiRatio(45), .bgColor = QColor(0xFFF0F0F0)}));
    m_okBox = new QHBoxLayout;
    bottom->addLayout(m_okBox);
    column->addLayout(bottom);

    m_sub = m_args.viewModel->watch([this](const QList<CloudExcelItem>& items) {
        rebuildRows(items);
        refreshOk();
    });
    // Paging changes rebuild the rows as well, because the error note is taken from the paging
    // state. They leave the OK button alone, which depends only on the selection.
    m_pagingSub = m_args.viewModel->paging().watch([this](const ExcelFilePagingState&) {
        rebuildRows(m_args.viewModel->state());
    });
    rebuildRows(m_args.viewModel->state());
    refreshOk();
}

void ExcelFilePick::loadMoreNearEnd()
{
    // Less than one view height left below: the next page, when there is one.
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // With a maximum of 1000, a value of 500 and a view 550 high, 500 is left and the next page is
    // asked for. A list that fits has maximum 0 and asks too. The call can repeat on each scroll
    // step near the end.
    if (bar->maximum() - bar->value() < m_scroll->viewport()->height())
        m_args.viewModel->loadNextPage();
}

void ExcelFilePick::rebuildRows(const QList<CloudExcelItem>& items)
{
    // A rebuild can start inside a row's own tap handler, through selectItem. deleteLater keeps
    // that row alive until the handler has returned.
    for (ExcelFileRow* row : m_rows)
        row->deleteLater();
    m_rows.clear();
    delete m_empty;
    m_empty = nullptr;
    delete m_error;
    m_error = nullptr;
    // Deletes the layout's items, not the widgets in them. This takes the old rows out of the
    // layout at once, before the event loop deletes them.
    while (QLayoutItem* spacer = m_list->takeAt(0))
        delete spacer;
    const bool failed = m_args.viewModel->paging().state().error.has_value();
    if (failed)
        m_error = nullBoxWidget({.title = QStringLiteral("NetworkCode6"), .width = uiRatio(400)});
    // With no entries, a failed load shows the error note in place of the invitation to upload a
    // file.
    if (items.isEmpty()) {
        if (!failed)
            m_empty = nullBoxWidget({.title = QStringLiteral("pleaseUploadFile"), .width = uiRatio(400)});
        m_list->addWidget(failed ? m_error : m_empty, 1, Qt::AlignCenter);
        return;
    }
    const ExcelFileRow::Actions actions{
        [this](const CloudExcelItem& item) { m_args.viewModel->selectItem(item); },
        [this](const CloudExcelItem& item) {
            // item may refer to the copy inside a row that this call replaces. It stays valid for
            // the next line because rebuildRows deletes rows only later.
            m_args.viewModel->selectItem(item);
            userExcel(item);
        },
        [this](const CloudExcelItem& item) { uploadToCloud(item); },
        [this](const CloudExcelItem& item) { askDelete(item); }};
    for (const CloudExcelItem& item : items) {
        auto* row = new ExcelFileRow(item, actions);
        m_rows.append(row);
        m_list->addWidget(row);
    }
    // After a failed page the rows already loaded stay usable, with the note below them.
    if (m_error)
        m_list->addWidget(m_error, 0, Qt::AlignHCenter);
    m_list->addStretch();
}

// m_okEnabled has no value at first, so the first call differs from both true and false and makes
// the button. The button asks for the selection when tapped, not when it is made.
void ExcelFilePick::refreshOk()
{
    const bool enabled = m_args.viewModel->selected().has_value();
    if (m_okEnabled == enabled)
        return;
    m_okEnabled = enabled;
    delete m_ok;
    m_ok = appButton({.title = QStringLiteral("button_ok"),
                      .onTap = [this] { userExcel(m_args.viewModel->selected()); },
                      .isEnable = enabled,
                      .width = uiRatio(200),
                      .height = uiRatio(45),
                      .bgColor = enabled ? QColor(kThemeColor) : QColor(0xFFBFBFBF),
                      .titleColor = Qt::white});
    m_okBox->addWidget(m_ok);
}

// A cloud entry shows the loading dialog until its path arrives; a local one does not. On success
// the chooser closes before onSelected runs.
void ExcelFilePick::userExcel(const std::optional<CloudExcelItem>& item)
{
    if (!item) {
        showToastLocalize(QStringLiteral("selectFile"));
        return;
    }
    const bool download = !item->isLocalFile;
    if (download)
        showLodingLocalize(QStringLiteral("fileDownloading"));
    QPointer<ExcelFilePick> self(this);
    const auto onSelected = m_args.onSelected;
    const auto close = m_args.close;
    // The callbacks are copied because the chooser may be destroyed before the path arrives.
    // onSelected still receives the path in that case; only close is skipped.
    m_args.viewModel->localPathOf(*item, [self, download, local = item->isLocalFile, onSelected, close](ModelResult<QString> path) {
        if (download)
            dismissDialog();
        // A failed download leaves the chooser open for another try.
        if (!path && !local && path.error().message != QStringLiteral("fileNoExistBad")) {
            showToastLocalize(path.error().message);
            return;
        }
        // Reached with a path, with a local entry that failed, or with the message fileNoExistBad.
        // In the two failed cases the chooser closes and the message is shown afterwards.
        if (self && close)
            close();
        if (!path) {
            showToastLocalize(path.error().message);
            return;
        }
        if (onSelected)
            onSelected(*path);
    });
}

void ExcelFilePick::uploadNewFile()
{
    // An empty path means that nothing was picked and ends the method without a message.
    const QString path = m_args.pickFile ? m_args.pickFile() : QString();
    if (path.isEmpty())
        return;
    if (!ExcelFileViewModel::acceptsPickedFile(QFileInfo(path).size())) {
        showToastLocalize(QStringLiteral("fileLimit300KB"));
        return;
    }
    // The added file is used right away, with no further tap on its row or on OK.
    if (const std::optional<CloudExcelItem> added = m_args.viewModel->addLocalFile(path))
        userExcel(added);
}

// When signed out, this only opens the sign-in dialog; the upload does not resume by itself and
// needs another tap.
void ExcelFilePick::uploadToCloud(const CloudExcelItem& item)
{
    if (!m_args.viewModel->signedIn()) {
        if (m_args.askSignIn)
            m_args.askSignIn();
        return;
    }
    showLodingLocalize();
    // The callback holds nothing of the chooser, so it also works after the chooser has closed.
    // Without a stored entry it closes the loading dialog and shows no toast.
    m_args.viewModel->uploadExcel(item, [](std::optional<CloudExcelItem> stored) {
        dismissDialog();
        if (stored)
            showToastLocalize(QStringLiteral("uploadSuccess"));
    });
}

void ExcelFilePick::askDelete(const CloudExcelItem& item)
{
    QPointer<ExcelFilePick> self(this);
    CustomDialogArgs dialog;
    dialog.content = QStringLiteral("deleteIrreversible");
    dialog.height = uiRatio(200);
    // Holds a copy of the entry, because the row it came from may be rebuilt while the question is
    // open. If the chooser is gone by then, nothing is deleted.
    dialog.onOK = [self, item] {
        if (!self)
            return;
        showLodingLocalize();
        self->m_args.viewModel->deleteItem(item, [] { dismissDialog(); });
    };
    customDialog(std::move(dialog));
}

void excelFilePickDialog(std::function<void(const QString& path)> onSelected)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The token is read through a function at each use, so one that changes after a sign-in from
    // this dialog is picked up.
    auto files = std::make_shared<ExcelFileViewModel>(
        hiveDB(), netSerice(), [] { return userInfoViewModelProvider().read()->model().accessToken; },
        userInfoViewModelProvider().read());
    auto tag = std::make_shared<QString>();
    QPointer<QWidget> window(overlay->window());
    auto pickFile = [window] {
        return QFileDialog::getOpenFileName(window, QString(), QString(), QStringLiteral("Excel (*.xlsx *.csv *.xls)"));
    };
    auto* content = new ExcelFilePick(
        {files, std::move(onSelected), [tag] { dismissDialog(*tag); }, pickFile, [] { loginDialog(true); }});
    PublicDialogArgs frame;
    frame.width = uiRatio(1000);
    frame.height = uiRatio(650);
    // The list and the bottom bar stand on white, not on the dimmed window.
    frame.dialogBgColor = Qt::white;
    DialogOptions options;
    options.clickMaskDismiss = false;
    *tag = overlay->showDialog(publicDialogWidget(content, QStringLiteral("selectExcelFile"), frame), options);
    // Called last, when the chooser already watches the list and its paging, so changes made by
    // this call reach the screen.
    files->updateSelectTypeModel();
}
