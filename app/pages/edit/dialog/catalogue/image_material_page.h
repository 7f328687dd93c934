#pragma once
// The page of the picture dialog: clip-art materials by first- and second-level category, the
// favourites, the pick history and a cell that adds a picture from disk; a double tap or
// Import picks one and records it in the history.
#include "pages/edit/models/net/materia_data_model.h"
#include "shared/state/subscription.h"
#include "tool/image/image_tool.h"
#include "tool/timer/double_tap.h"

#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class CatalogueGrid;
class MaterialCategoryViewModel;
class MaterialDataViewModel;
class QHBoxLayout;
class SearchSuggestionBar;
class TextController;

using MaterialPicked = std::function<void(const QString& path, const QSizeF& pixels)>;

inline constexpr const char* kImageMaterialDialogTag = "imageMaterialDialogTag";

class ImageMaterialPage : public QWidget {
    Q_OBJECT
public:
    // `filePicker` opens the file dialog of the add-local cell; none: the platform's.
    ImageMaterialPage(const QString& localUUID, MaterialPicked picked, ImageTool::FilePicker filePicker = {},
                      QWidget* parent = nullptr);
    ~ImageMaterialPage() override;

    MaterialDataViewModel* dataViewmodel() const { return m_data.get(); }
    MaterialCategoryViewModel* categories() const { return m_categories.get(); }
    CatalogueGrid* grid() const { return m_grid; }
    AppButton* importButton() const { return m_import; }
    QWidget* searchBox() const { return m_searchBox; }
    QList<QWidget*> firstLevelEntries() const { return m_firstLevel; }
    QList<QWidget*> secondLevelEntries() const { return m_secondLevel; }
    std::optional<MateriaDataModel> selection() const { return m_selected; }

    void chooseFirstLevel(int index);
    void chooseSecondLevel(int index);
    void tapCell(int row);
    void tapFavorite(int row);
    void importSelected();

private:
    void rebuildRows();
    void refreshControls();
    void select(int row);
    void pick(const MateriaDataModel& material);
    void addLocalImage();
    bool isSelectedRow(int row) const;
    bool showsStars() const;

    QString m_localUUID;
    MaterialPicked m_picked;
    ImageTool::FilePicker m_filePicker;
    std::shared_ptr<MaterialCategoryViewModel> m_categories;
    std::shared_ptr<MaterialDataViewModel> m_data;
    std::optional<MateriaDataModel> m_selected;
    int m_tapRow = -1;
    DoubleTap m_taps;
    QHBoxLayout* m_firstRow = nullptr;
    QHBoxLayout* m_secondRow = nullptr;
    QWidget* m_secondBox = nullptr;
    QList<QWidget*> m_firstLevel;
    QList<QWidget*> m_secondLevel;
    QWidget* m_searchBox = nullptr;
    SearchSuggestionBar* m_search = nullptr;
    TextController* m_searchText = nullptr;
    CatalogueGrid* m_grid = nullptr;
    AppButton* m_import = nullptr;
    state::Subscription m_categoryWatch;
    state::Subscription m_dataWatch;
};

// Shows the picture dialog of a label with the tag "imageMaterialDialogTag".
void imageMaterialDialog(const QString& localUUID, MaterialPicked picked);
