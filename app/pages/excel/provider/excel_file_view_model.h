#pragma once
// The spreadsheet files of the chooser: the ones added on this computer and, when signed in,
// the user's cloud files, newest first; adding, uploading, deleting, choosing one, and finding
// the local path of the chosen one.
#include "common/clock/timer.h"
#include "manager/net/net_operation.h"
#include "pages/edit/models/net/cloud_excel_item.h"
#include "pages/excel/provider/excel_file_paging.h"
#include "shared/state/holder.h"
#include "shared/state/subscription.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class HiveManager;
class UserInfoViewModel;

class ExcelFileViewModel : public state::Holder<QList<CloudExcelItem>> {
public:
    static constexpr qint64 kMaxPickedBytes = 300'000;
    static constexpr int kPageSize = 999;

    // accessToken gives the signed-in user's token, empty when signed out. When `user` is given,
    // the list loads again from page 1 each time a user signs in.
    ExcelFileViewModel(HiveManager& db, NetService& net, std::function<QString()> accessToken,
                       std::shared_ptr<UserInfoViewModel> user = nullptr);

    // Whether a picked file of this size may be added.
    static bool acceptsPickedFile(qint64 bytes) { return bytes <= kMaxPickedBytes; }
    // "12.5 KB": the service's KB when given, else bytes / 1000 to two decimals, shortest form.
    static QString sizeText(const CloudExcelItem& item);
    bool signedIn() const { return m_accessToken && !m_accessToken().isEmpty(); }

    // Starts again at page 1 (the user changed).
    void updateSelectTypeModel(std::function<void(bool ok)> done = {});
    // Loads the next page; local files join the first one. Nothing while a page is under way
    // or after the last one.
    void loadNextPage(std::function<void(bool ok)> done = {});
    bool hasNextPage() { return m_paging.state().hasNextPage; }
    ExcelFilePaging& paging() { return m_paging; }

    // Copies the file into ExcelFiles and lists it; none (and the toast) when that fails.
    std::optional<CloudExcelItem> addLocalFile(const QString& path);
    // Selects the entry, or clears the selection when it was the selected one.
    void selectItem(const CloudExcelItem& item);
    std::optional<CloudExcelItem> selected() const;
    void deleteItem(const CloudExcelItem& item, std::function<void()> done = {});
    // Moves a local file to the cloud; the cloud entry, or none.
    void uploadExcel(const CloudExcelItem& item, std::function<void(std::optional<CloudExcelItem>)> done);
    // The local path of the entry: its own file, a copy already here (same MD5), or a download.
    // An error naming the message key to show when there is none.
    void localPathOf(const CloudExcelItem& item, NetDone<QString> done);

protected:
    QList<CloudExcelItem> build() override { return {}; }

private:
    struct Change {
        std::optional<CloudExcelItem> add, remove, select;
    };
    void sortRefreshAllData(const Change& change = {});
    void removeLocal(const CloudExcelItem& item);

    HiveManager& m_db;
    NetService& m_net;
    std::function<QString()> m_accessToken;
    int m_pageNo = 1;
    bool m_loaded = false;
    // Bumped by every reload, so a page asked for before it is dropped.
    quint64 m_generation = 0;
    QList<CloudExcelItem> m_entries;
    ExcelFilePaging m_paging;
    std::shared_ptr<UserInfoViewModel> m_user;
    state::Subscription m_userWatch;
    Timer m_reload;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
