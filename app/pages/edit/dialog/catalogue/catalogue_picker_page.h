#pragma once
// The page of the frame and clip-art pickers: the catalogue's type tags, a search box, a large
// paged grid with a selection, and Cancel and Import. Each opening works on a catalogue state
// of its own, which it releases when it closes.
#include "pages/edit/models/net/resource_item.h"
#include "pages/edit/provider/net/catalogue_key.h"
#include "pages/edit/provider/net/catalogue_kind.h"
#include "shared/state/subscription.h"
#include "tool/timer/double_tap.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class CatalogueDataViewModel;
class CatalogueGrid;
class NetworkImageLoader;
class QVBoxLayout;
class SearchSuggestionBar;
class TextController;

using FramePicked = std::function<void(const QString& address, const QSizeF& pixels)>;
using ResourcePicked = std::function<void(const QString& address)>;

class CataloguePickerPage : public QWidget {
    Q_OBJECT
public:
    CataloguePickerPage(CatalogueKind kind, const QString& device, FramePicked framePicked, ResourcePicked resourcePicked,
                        QWidget* parent = nullptr);
    ~CataloguePickerPage() override;

    CatalogueDataViewModel* catalogue() const { return m_catalogue.get(); }
    CatalogueGrid* grid() const { return m_grid; }
    AppButton* importButton() const { return m_import; }
    SearchSuggestionBar* searchBar() const { return m_search; }
    QList<QWidget*> tagEntries() const { return m_tags; }
    std::optional<ResourceItem> selection() const { return m_selected; }
    CatalogueKey key() const { return m_key; }

    // What a tap on a tag, on a cell and on Import do.
    void chooseType(int index);
    void tapCell(int row);
    void importSelected();

private:
    void rebuildTags();
    void refreshControls();
    void select(int row);
    void pick(const ResourceItem& item, bool byImport);
    void close();

    CatalogueKind m_kind;
    CatalogueKey m_key;
    FramePicked m_framePicked;
    ResourcePicked m_resourcePicked;
    std::shared_ptr<CatalogueDataViewModel> m_catalogue;
    std::optional<ResourceItem> m_selected;
    int m_tapRow = -1;
    bool m_picking = false;
    DoubleTap m_taps;
    QVBoxLayout* m_tagBox = nullptr;
    QList<QWidget*> m_tags;
    QWidget* m_searchBox = nullptr;
    SearchSuggestionBar* m_search = nullptr;
    TextController* m_searchText = nullptr;
    CatalogueGrid* m_grid = nullptr;
    AppButton* m_import = nullptr;
    NetworkImageLoader* m_loader = nullptr;
    state::Subscription m_typesWatch;
    state::Subscription m_stateWatch;
};

// The frame picker of a label's device, for showing as a modal overlay.
QWidget* frameDialog(const QString& device, FramePicked picked);
// The clip-art picker of a label's device, for showing as a modal overlay.
QWidget* resourceDialog(const QString& device, ResourcePicked picked);
