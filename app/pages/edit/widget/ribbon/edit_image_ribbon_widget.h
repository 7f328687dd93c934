#pragma once
// The canvas view of an image element.
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "pages/edit/provider/ribbon/picture/edit_image_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <functional>

class EditImageRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditImageRibbonWidget(EditRibbonViewArgs args);

    // The element's view model; null when no view model of the kind is registered.
    EditImageRibbonViewModel* imageViewModel() const { return dynamic_cast<EditImageRibbonViewModel*>(ribbonViewModel.get()); }

    // A local file of the element's picture for the crop dialog, a web picture fetched into the
    // cache folder first. `done` runs once; on failure the element keeps its picture reference.
    void downImage(std::function<void(const ImageFetch::Fetched&)> done);
};
