/*
 * Fills the gaps in a set of picture services and keeps whatever the caller has set.
 */
#include "pages/edit/widget/ribbon_control_tool/picture_panel_services.h"

#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/edit/tool/image_file_picker.h"
#include "tool/file/file_tool.h"

PicturePanelServices withProgramServices(PicturePanelServices services, QWidget* owner,
                                         const std::shared_ptr<EditTemplateViewModel>& document)
{
    if (!services.pick)
        services.pick = imageFilePicker(owner);
    if (!services.labelFolder) {
        // The weak pointer keeps this callback from holding the document alive; once the document
        // is gone the folder is an empty string. The path is asked for on each call, whereas the
        // cache folder is fixed here.
        std::weak_ptr<EditTemplateViewModel> weak = document;
        services.labelFolder = [weak] {
            const auto holder = weak.lock();
            return holder ? EditTemplateViewModelSaveEX::getDirPath(*holder) : QString();
        };
    }
    if (services.cacheFolder.isEmpty())
        services.cacheFolder = fileTool().cacheDirectoryPath();
    return services;
}
