#pragma once
// The holders an editor board's canvas acts on, and the space the canvas has: the document,
// zoom and board position of one open label.
#include "pages/edit/provider/edit_board_pisition.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/editor_board_zoom.h"

#include <QSizeF>

#include <memory>

struct EditorBoardHolders {
    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditorBoardZoom> zoom;
    std::shared_ptr<EditBoardPisition> position;
    // The canvas's latest size in logical pixels; the fit and position rules use it.
    QSizeF boardConstraints;
};
