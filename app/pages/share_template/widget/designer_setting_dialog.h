#pragma once
// The designer's settings for labels published as system labels: their language and the
// template types they are filed under. Neither has to be chosen.
#include "pages/share_template/provider/designer_system_type_vm.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QMenu;
class QPushButton;

class DesignerSettingContent : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDialogW = 600;
    static constexpr double kDialogH = 400;

    explicit DesignerSettingContent(QWidget* parent = nullptr);

    // The settings as chosen; kept here so they outlive the closing dialog.
    std::shared_ptr<const designer::NewSizeModel> settings() const { return m_settings; }
    QPushButton* categoryField() const { return m_category; }
    // The menu of template types, as it opens below the category field.
    std::unique_ptr<QMenu> makeTypeMenu();
    // The category field's text: six spaces, then the chosen names or "请选择".
    static QString categoryText(const designer::NewSizeModel& settings);

private:
    void rebuild();
    void refreshChoices();
    QWidget* makeLanguageField();

    std::shared_ptr<DesignerSystemTypeVM> m_types;
    std::shared_ptr<designer::NewSizeModel> m_settings = std::make_shared<designer::NewSizeModel>();
    state::Subscription m_typesWatch;
    state::Subscription m_categoriesWatch;
    QWidget* m_body = nullptr;
    QPushButton* m_category = nullptr;
    QWidget* m_language = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_menuOpen = false;
    bool m_rebuildAfterMenu = false;
};

inline constexpr const char* kDesignerSettingDialogTag = "showSystemSettingDialog";

// OK hands the chosen settings to `onOK` after the dialog has closed.
void showSystemSettingDialog(std::function<void(const designer::NewSizeModel&)> onOK);
