#pragma once
// The property panel of one selected frame or clip-art element: the element's catalogue by
// type tab as a grid of thumbnails; a tap swaps the element's picture and records one undo step.
#include "pages/edit/provider/net/catalogue_kind.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class CatalogueDataViewModel;
class CatalogueGrid;
class EditAllRibbon;
class EditRibbonBaseWidget;
class QHBoxLayout;

class EditCatalogueToolWidget : public QWidget {
    Q_OBJECT
public:
    // `setImage` writes the picked address into the element's view model.
    EditCatalogueToolWidget(CatalogueKind kind, std::function<void(const QString&)> setImage,
                            std::shared_ptr<EditAllRibbon> list, const QString& device, const QString& localUUID,
                            QWidget* parent = nullptr);

    CatalogueGrid* grid() const { return m_grid; }
    CatalogueDataViewModel* catalogue() const { return m_catalogue.get(); }
    // The tab entries shown, in order (none while the tabs load).
    QList<QWidget*> typeEntries() const { return m_entries; }
    QWidget* moreButton() const { return m_more; }
    void pickRow(int row);
    void chooseType(int index);

private:
    void rebuildTypes();

    CatalogueKind m_kind;
    QString m_localUUID;
    std::function<void(const QString&)> m_setImage;
    std::shared_ptr<EditAllRibbon> m_list;
    std::shared_ptr<CatalogueDataViewModel> m_catalogue;
    CatalogueGrid* m_grid = nullptr;
    QHBoxLayout* m_strip = nullptr;
    QWidget* m_more = nullptr;
    QList<QWidget*> m_entries;
    state::Subscription m_typesWatch;
    state::Subscription m_stateWatch;
};

// The frame panel of `view`; an empty box when the view is not a frame element's.
QWidget* editFrameToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             const QString& device, const QString& localUUID);
// The clip-art panel of `view`; an empty box when the view is not a clip-art element's.
QWidget* editResourceToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                                const QString& device, const QString& localUUID);
