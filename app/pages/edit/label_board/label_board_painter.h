#pragma once
// The one paint routine of a label board, in board coordinates, for the screen and for
// off-screen captures alike: background (with the printable-area outline in edit mode), cover
// picture, elements, then in edit mode the dot grid, rubber band and guides.
#include "pages/edit/label_board/element_picture_cache.h"
#include "pages/edit/label_board/label_board_scene.h"

class QPainter;

class LabelBoardPainter {
public:
    enum class Mode { Edit, Preview };

    // With a cache, elements are drawn from their kept pictures at `deviceScale` device pixels
    // per board pixel; without one they are drawn directly (exports).
    static void paint(QPainter& painter, const LabelBoardScene& scene, Mode mode, ElementPictureCache* cache = nullptr,
                      double deviceScale = 1);

    // The base of the label and, in edit mode, the printable-area outline.
    static void paintBackground(QPainter& painter, const LabelBoardScene& scene, Mode mode);
    static void paintCover(QPainter& painter, const LabelBoardScene& scene);
    // In edit mode the marked elements lie on the tiled spreadsheet marker.
    static void paintElements(QPainter& painter, const LabelBoardScene& scene, Mode mode, ElementPictureCache* cache,
                              double deviceScale);
    static void paintOverlays(QPainter& painter, const LabelBoardScene& scene);
};
