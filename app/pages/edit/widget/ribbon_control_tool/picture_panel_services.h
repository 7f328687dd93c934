#pragma once
// What the picture panels (an image element's and the label background's) reach outside the
// element: the file picker and the folders pictures are kept in. Unset members take the
// program's own.
#include "tool/image/image_tool.h"

#include <QString>

#include <functional>
#include <memory>

class EditTemplateViewModel;
class QWidget;

struct PicturePanelServices {
    ImageTool::FilePicker pick;
    // The label's folder, created when missing; new and cropped pictures are written there.
    std::function<QString()> labelFolder;
    // The folder that web pictures are fetched into for cropping.
    QString cacheFolder;
};

// `services` with its unset members filled in: the platform's picker over `owner`, the folder
// of `document`'s label and the program's cache folder.
PicturePanelServices withProgramServices(PicturePanelServices services, QWidget* owner,
                                         const std::shared_ptr<EditTemplateViewModel>& document);
