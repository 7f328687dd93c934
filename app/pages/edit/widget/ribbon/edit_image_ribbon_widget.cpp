#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"

#include "pages/edit/provider/ribbon/element_refit.h"

EditImageRibbonWidget::EditImageRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditImageRibbonWidget::downImage(std::function<void(const ImageFetch::Fetched&)> done)
{
    EditImageRibbonViewModel* holder = imageViewModel();
    if (!holder) {
        done(ImageFetch::Fetched{{}, QStringLiteral("no picture view model")});
        return;
    }
    ElementRefit::downImage(*holder, std::move(done));
}
