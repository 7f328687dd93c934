/*
 * Rewrites the picture paths held by the live elements when pictures move from one place to
 * another, and updates only those models whose path really changes.
 */
#include "pages/edit/provider/edit_all_ribbon.h"

#include "pages/edit/provider/save/label_folder_pictures.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <variant>

void EditAllRibbon::movePictures(const QString& from, const QString& to)
{
    for (const auto& view : state().views) {
        RibbonModel model = view->ribbonViewModel->getLastState();
        const bool moved = std::visit(
            [&](auto& m) {
                // Chosen at compile time for each model type: whichever has an imageSrc takes
                // part, without being named here.
                if constexpr (requires { m.imageSrc; }) {
                    const QString path = LabelFolderPictures::movedPath(m.imageSrc, from, to);
                    if (path == m.imageSrc)
                        return false;
                    m.imageSrc = path;
                    return true;
                } else {
                    return false;
                }
            },
            model);
        if (moved)
            view->ribbonViewModel->updateModel(model);
    }
}
