#pragma once
// The property panel of one selected image element: proportional or free resizing, replacing
// the picture with another file, restoring the frame to the picture's proportions, and cropping
// the picture. Each change leaves one undo step; the actions that wait (picker, download, crop)
// act on the element they were started for, also when the selection has moved on.
#include "pages/edit/widget/ribbon_control_tool/picture_panel_services.h"
#include "shared/state/subscription.h"
#include "tool/image/image_tool.h"

#include <QScrollArea>

#include <functional>
#include <memory>

class EditAllRibbon;
class EditImageRibbonWidget;
class EditRibbonBaseWidget;
class EditTemplateViewModel;
class SegmentSwitch;

using ImagePanelServices = PicturePanelServices;

class EditToolImageWidget : public QScrollArea {
    Q_OBJECT
public:
    EditToolImageWidget(std::shared_ptr<EditImageRibbonWidget> view, std::shared_ptr<EditTemplateViewModel> document,
                        std::shared_ptr<EditAllRibbon> list, ImagePanelServices services = {}, QWidget* parent = nullptr);

    SegmentSwitch* scalingSwitch() const { return m_scaling; }
    bool isPicking() const { return m_picking; }

    // What the controls do.
    void chooseScaling(bool isFreeDarg);
    void replaceImage();
    void restoreRatio();
    void cropImage();

private:
    std::shared_ptr<EditImageRibbonWidget> m_view;
    std::shared_ptr<EditTemplateViewModel> m_document;
    std::shared_ptr<EditAllRibbon> m_list;
    ImagePanelServices m_services;
    SegmentSwitch* m_scaling = nullptr;
    bool m_picking = false;
    state::Subscription m_frameWatch;
};

// The image panel of `view`; an empty box when the view is not an image element's.
QWidget* editImageToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view,
                             const std::shared_ptr<EditTemplateViewModel>& document, const std::shared_ptr<EditAllRibbon>& list,
                             ImagePanelServices services = {}, QWidget* parent = nullptr);
