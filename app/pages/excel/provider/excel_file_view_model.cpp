/*
 * Joins paged cloud files and the files copied onto this computer into one list, newest first, and
 * publishes it as state. m_entries is the working copy: loadNextPage appends to it,
 * sortRefreshAllData edits it, and both then publish it. m_paging decides whether a page may
 * start, while m_generation makes the answer to an outdated request drop out. Adding, deleting,
 * uploading and selecting reach the list through sortRefreshAllData, which does nothing until page
 * 1 has been loaded.
 */
#include "pages/excel/provider/excel_file_view_model.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service_template_excel.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"
#include "widget/overlay/app_overlay.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The sort is stable, so entries with equal timestamps keep their order and do not jump about when
// the list is refreshed.
void newestFirst(QList<CloudExcelItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const CloudExcelItem& a, const CloudExcelItem& b) { return a.timestamp > b.timestamp; });
}

ModelError missing(const QString& key)
{
    return ModelError{ModelError::Kind::invalidArgument, key};
}

} // namespace

ExcelFileViewModel::ExcelFileViewModel(HiveManager& db, NetService& net, std::function<QString()> accessToken,
                                       std::shared_ptr<UserInfoViewModel> user)
    : m_db(db)
    , m_net(net)
    , m_accessToken(std::move(accessToken))
    , m_user(std::move(user))
{
    if (!m_user)
        return;
    m_userWatch = m_user->watch([this](const UserInfoState& state) {
        // A state without a token, as after signing out, leaves the list as it is.
        if (state.user.accessToken.isEmpty())
            return;
        // Half a millisecond on the app's millisecond clock: the next millisecond.
        m_reload.startOnce(1, [this] { updateSelectTypeModel(); });
    });
}

QString ExcelFileViewModel::sizeText(const CloudExcelItem& item)
{
    if (item.fileSize)
        return QString::number(*item.fileSize) + QStringLiteral(" KB");
    // 12346 bytes give 12.346; times 100 and rounded that is 1235, so the text becomes 12.35.
    const double kb = std::round(double(item.size) / 1000.0 * 100.0) / 100.0;
    QString text = QString::number(kb, 'g', QLocale::FloatingPointShortest);
    // A whole number gets one decimal, so 12000 bytes read "12.0 KB"; a number written with an
    // exponent is left alone, since a suffix would spoil it.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text + QStringLiteral(" KB");
}

void ExcelFileViewModel::updateSelectTypeModel(std::function<void(bool)> done)
{
    m_pageNo = 1;
    ++m_generation;
    m_entries.clear();
    m_loaded = false;
    // Must come before loadNextPage, which would return at once if the old state still said that a
    // page was under way or that the last one had been reached.
    m_paging.setState({});
    setState({});
    loadNextPage(std::move(done));
}

void ExcelFileViewModel::loadNextPage(std::function<void(bool)> done)
{
    const ExcelFilePagingState now = m_paging.state();
    // A refused call still answers done straight away, with true unless the last page left an
    // error.
    if (now.loading || !now.hasNextPage) {
        if (done)
            done(!now.error);
        return;
    }
    m_paging.setState({.loading = true, .hasNextPage = true, .error = std::nullopt});
    // Page and generation are copied at the time of the request, because both members may have
    // moved on when the answer comes.
    const int page = m_pageNo;
    const quint64 generation = m_generation;
    // The chooser that holds this list may close before the page comes.
    std::weak_ptr<bool> alive = m_alive;
    auto finish = [this, alive, page, generation, done](QList<CloudExcelItem> entries, std::optional<QString> error) {
        // The alive test has to stand first: it keeps m_generation from being read through a
        // destroyed object. An outdated page changes nothing and reports false.
        if (alive.expired() || generation != m_generation) {
            if (done)
                done(false);
            return;
        }
        if (error) {
            // m_pageNo is not advanced and hasNextPage stays true, so the next call asks for the
            // same page again.
            m_paging.setState({.loading = false, .hasNextPage = true, .error = error});
        } else {
            // Local files are read only once page 1 has succeeded, so a retry after a failure does
            // not list them twice.
            if (page == 1)
                entries += m_db.excel().getAllExcelItemModel();
            m_pageNo = page + 1;
            // The id is made anew on each load and tells rows apart in the list; selecting matches
            // on it rather than on the cloud id.
            for (CloudExcelItem& entry : entries)
                entry.listViewId = newId();
            newestFirst(entries);
            m_entries += entries;
            m_loaded = true;
            m_paging.setState({.loading = false, .hasNextPage = entries.size() >= kPageSize, .error = std::nullopt});
            setState(m_entries);
        }
        if (done)
            done(!error);
    };
    const QString token = m_accessToken ? m_accessToken() : QString();
    if (token.isEmpty()) {
        // Signed out, the service is not asked: page 1 succeeds with no cloud entries and shows
        // the local files alone.
        finish({}, std::nullopt);
        return;
    }
    NetServiceTemplateExcel::getExcelList(m_net, page, [finish](ModelResult<QList<CloudExcelItem>> list) {
        if (!list) {
            llog().e(QStringLiteral("getExcelList: ") + list.error().message);
            finish({}, list.error().message);
            return;
        }
        finish(*list, std::nullopt);
    });
}

std::optional<CloudExcelItem> ExcelFileViewModel::addLocalFile(const QString& path)
{
    const FileToolEX::CopyResult copy = FileToolEX::copyFile(path, fileTool().excelDirPath());
    CloudExcelItem item;
    // The name is taken from the copy, not from the picked file, because the other methods rebuild
    // the local path from the folder and this name.
    item.originalName = QFileInfo(copy.path).fileName();
    item.size = QFileInfo(path).size();
    item.timestamp = appClock().nowMs();
    item.isLocalFile = true;
    item.hiveId = newId();
    item.listViewId = newId();
    // The record is written only after the copy succeeded, so the database gets no entry for a
    // file that was not copied.
    if (!copy.ok() || !m_db.excel().addExcelItem(item)) {
        llog().e(QStringLiteral("addLocalFile ") + path + QStringLiteral(": ") + copy.error);
        // The copy worked but the record did not: the copy is removed, or it would stay in the
        // folder without an entry.
        if (copy.ok())
            QFile::remove(copy.path);
        showToastLocalize(QStringLiteral("openExcelError"));
        return std::nullopt;
    }
    sortRefreshAllData({.add = item});
    return item;
}

void ExcelFileViewModel::selectItem(const CloudExcelItem& item)
{
    sortRefreshAllData({.select = item});
}

std::optional<CloudExcelItem> ExcelFileViewModel::selected() const
{
    // A selected entry with an empty originalName counts as no selection.
    for (const CloudExcelItem& item : m_entries)
        if (item.select && !item.originalName.isEmpty())
            return item;
    return std::nullopt;
}

void ExcelFileViewModel::sortRefreshAllData(const Change& change)
{
    // Before page 1 arrives there is nothing to edit. A local file added meanwhile is already in
    // the database and comes in with that page.
    if (!m_loaded)
        return;
    QList<CloudExcelItem> items = m_entries;
    if (change.add) {
        CloudExcelItem added = *change.add;
        added.listViewId = newId();
        items.append(added);
    }
    if (const auto& gone = change.remove) {
        // Local files are matched by name and cloud files by id, so a cloud entry of the same name
        // stays when a local file goes.
        items.removeIf([&gone](const CloudExcelItem& item) {
            return gone->isLocalFile ? item.isLocalFile && item.originalName == gone->originalName
                                     : !item.isLocalFile && item.id == gone->id;
        });
    }
    if (const auto& tapped = change.select) {
        // The tapped entry takes the opposite of the flag it was passed with and the others are
        // cleared: tapping B while A is selected leaves B, tapping B again leaves none.
        for (CloudExcelItem& item : items)
            item.select = item.listViewId == tapped->listViewId ? !tapped->select : false;
    }
    newestFirst(items);
    m_entries = items;
    setState(items);
}

// Takes away the record, the file and the list entry together; uploadExcel uses it too once the
// cloud holds the file.
void ExcelFileViewModel::removeLocal(const CloudExcelItem& item)
{
    m_db.excel().deletExcelItem(item.hiveId);
    QFile::remove(fileTool().excelDirPath() + u'/' + item.originalName);
    sortRefreshAllData({.remove = item});
}

void ExcelFileViewModel::deleteItem(const CloudExcelItem& item, std::function<void()> done)
{
    if (item.isLocalFile) {
        removeLocal(item);
        if (done)
            done();
        return;
    }
    NetServiceTemplateExcel::delExcel(m_net, item.id, [this, item, done](ModelResult<qint64> answer) {
        // An answer of -1 counts as not deleted, and the entry stays listed. done runs in either
        // case, so it does not tell whether the delete worked.
        if (answer && *answer != -1)
            sortRefreshAllData({.remove = item});
        if (done)
            done();
    });
}

void ExcelFileViewModel::uploadExcel(const CloudExcelItem& item, std::function<void(std::optional<CloudExcelItem>)> done)
{
    const QString path = fileTool().excelDirPath() + u'/' + item.originalName;
    // A cloud entry is turned down silently, a local one whose file has gone with a toast. done is
    // called without a check here, so it must not be empty.
    if (!item.isLocalFile || !QFileInfo::exists(path)) {
        if (item.isLocalFile)
            showToastLocalize(QStringLiteral("fileNoExistBad"));
        done(std::nullopt);
        return;
    }
    NetServiceTemplateExcel::uploadExcel(m_net, path, [this, item, done](ModelResult<std::optional<CloudExcelItem>> stored) {
        // Two ways to have no entry: the request failed, or it succeeded without returning one.
        // The local file is kept in both.
        if (!stored || !*stored) {
            done(std::nullopt);
            return;
        }
        removeLocal(item);
        sortRefreshAllData({.add = **stored});
        done(**stored);
    });
}

void ExcelFileViewModel::localPathOf(const CloudExcelItem& item, NetDone<QString> done)
{
    // Answers known at once are queued on m_net's event loop, so the caller does not get done in
    // the middle of its own call.
    auto later = [this, done](ModelResult<QString> result) {
        QMetaObject::invokeMethod(&m_net, [done, result] { done(result); }, Qt::QueuedConnection);
    };
    if (item.isLocalFile) {
        const QString path = fileTool().excelDirPath() + u'/' + item.originalName;
        later(QFileInfo::exists(path) ? ModelResult<QString>(path) : ModelResult<QString>(missing(QStringLiteral("fileNoExistBad"))));
        return;
    }
    // Only an empty path leads on to the download; a path whose file is not on disk ends in
    // fileNoExistBad.
    const QString copy = ExcelTool::getExcelFilePath(item.fileName.value_or(QString()), item.code);
    if (!copy.isEmpty()) {
        later(QFileInfo::exists(copy) ? ModelResult<QString>(copy) : ModelResult<QString>(missing(QStringLiteral("fileNoExistBad"))));
        return;
    }
    const QString token = m_accessToken ? m_accessToken() : QString();
    NetServiceTemplateExcel::downExcel(m_net, item, token, [done](const net_download::DownloadedFile& file) {
        if (file.ok())
            done(file.path);
        else
            done(missing(QStringLiteral("openExcelError")));
    });
}
