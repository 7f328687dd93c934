#pragma once
// The materials of the picture dialog: the paged list of the chosen category and search word,
// the pick history and the favourite toggle.
#include "common/clock/timer.h"
#include "pages/edit/models/net/materia_data_model.h"
#include "shared/paging/paging_controller.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QHash>

#include <memory>

class CancelToken;

struct MaterialDataState {
    qint64 typeId = 0;
    // A category change is under way: the last request was cancelled and the list is reset soon.
    bool switching = false;
    int revision = 0;
    bool operator==(const MaterialDataState&) const = default;
};

class MaterialDataViewModel : public state::Holder<MaterialDataState> {
public:
    static constexpr int kPageSize = 40;
    static constexpr qint64 kSwitchDelayMs = 100;

    MaterialDataViewModel();
    ~MaterialDataViewModel() override;

    // The cell that adds a picture from disk.
    static MateriaDataModel addLocalImagePlaceholder();

    PagingController<MateriaDataModel>& pagingController() { return m_paging; }
    qint64 typeId() { return state().typeId; }
    QString searchText() const { return m_searchText; }
    std::optional<bool> favoriteReply(qint64 id) const;

    void loadNextPage();
    // Favourites need a signed-in user: without one only `askSignIn` runs.
    void setTypeId(const std::function<void()>& askSignIn, qint64 id);
    void doSearch(const QString& word);
    // Records the pick; a picture from disk is first copied into the history folder under the
    // SHA-256 of its content. The error text, or empty.
    QString addToHistory(const MateriaDataModel& material);
    // Asks the service to toggle the favourite; the list shows it only once the service agreed.
    void collectionMaterial(qint64 id);

protected:
    MaterialDataState build() override;

private:
    void loadData(int page, std::function<void(ModelResult<QList<MateriaDataModel>>)> done);
    void applyType(qint64 id);

    PagingController<MateriaDataModel> m_paging;
    int m_page = 1;
    QString m_searchText;
    QHash<qint64, bool> m_favoriteReplies;
    std::shared_ptr<CancelToken> m_cancel;
    Timer m_switch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// One per open label's localUUID, released when the dialog stops watching it.
state::Family<QString, MaterialDataViewModel, state::QtHash<QString>>& materialDataViewModelProvider();
