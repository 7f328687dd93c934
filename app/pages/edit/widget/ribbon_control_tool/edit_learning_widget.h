#pragma once
// The panel shown while no element or several are selected: one editor tip at a time with a
// button to the next, and, for a colour printer, the controls of the label's background
// picture (add, change, crop, clear). Each background change leaves one undo step that
// carries the background.
#include "pages/edit/widget/ribbon_control_tool/picture_panel_services.h"
#include "shared/state/subscription.h"
#include "tool/image/image_tool.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppButton;
class EditAllRibbon;
class EditTemplateViewModel;
class QLabel;
class QVBoxLayout;

using LearningPanelServices = PicturePanelServices;

class EditLearningWidget : public QWidget {
    Q_OBJECT
public:
    EditLearningWidget(QString localUUID, std::shared_ptr<EditTemplateViewModel> document, std::shared_ptr<EditAllRibbon> list,
                       LearningPanelServices services = {}, QWidget* parent = nullptr);

    bool hasBackgroundSection() const { return m_colour; }
    // The background buttons as shown: clear, change and crop, or add alone.
    QList<AppButton*> backgroundButtons() const { return m_backgroundButtons; }
    AppButton* nextButton() const { return m_next; }
    QLabel* tipLabel() const { return m_tip; }

    // What the buttons do.
    void next();
    void addMainBgImage();
    void cropMainBgImage();
    void clearMainBgImage();

private:
    void rebuild();
    QWidget* backgroundSection(const QString& background);

    const QString m_localUUID;
    std::shared_ptr<EditTemplateViewModel> m_document;
    std::shared_ptr<EditAllRibbon> m_list;
    LearningPanelServices m_services;
    const bool m_colour;
    QString m_background;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QList<AppButton*> m_backgroundButtons;
    AppButton* m_next = nullptr;
    QLabel* m_tip = nullptr;
    state::Subscription m_tipWatch;
    state::Subscription m_documentWatch;
};
