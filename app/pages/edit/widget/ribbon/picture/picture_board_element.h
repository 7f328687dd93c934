#pragma once
// An image, clip-art or frame element as the label board draws it. An image and a frame fill
// their box (aspect not kept), clip art keeps its aspect inside it; clip art and frames can be
// mirrored about their centre as they lie on the board. On a half-inch label a frame keeps its
// two ends undistorted and stretches its middle, and reports the shortest length a resize may
// reach. A picture that cannot be had shows the missing-picture placeholder, except on a
// stretched frame that never had one: that shows nothing until a picture comes.
#include "pages/edit/widget/ribbon/board/view_board_element.h"
#include "pages/edit/widget/ribbon/picture/element_pictures.h"

#include <functional>
#include <memory>
#include <optional>

class PictureBoardElement : public ViewBoardElement {
public:
    enum class Fit { stretch, contain, stretchMiddle };
    struct Input {
        QString source;
        Fit fit = Fit::stretch;
        bool mirror = false;
        bool brandPlaceholder = false;  // frames show the brand's own placeholder
    };

    // Null for a view that shows no picture.
    static std::shared_ptr<PictureBoardElement> make(const std::shared_ptr<EditRibbonBaseWidget>& view);

    PictureBoardElement(std::shared_ptr<EditRibbonBaseWidget> view, std::function<Input()> input);

    quint64 contentRevision() const override;
    void paintContent(QPainter& painter, const QSizeF& size) const override;

    // Draws into the unturned box (0, 0, size) of an element turned by `turns` quarter turns.
    static void paint(QPainter& painter, const ElementPictures::Picture& picture, const Input& input, int turns,
                      const QSizeF& size);
    // The shortest length a stretched frame may be resized to: both ends at the box height and a
    // hundredth of the present length.
    static double minimumLength(const QSize& picture, const QSizeF& size);

private:
    // What a stretched frame shows for `picture`: the last picture it had, kept through a
    // reload that failed, which then shows the placeholder instead.
    ElementPictures::Picture stretchedFrame(const ElementPictures::Picture& picture) const;

    std::function<Input()> m_input;
    // A stretched frame's last decoded picture (none at first) and whether its latest load failed.
    mutable QImage m_held;
    mutable bool m_heldFailed = false;
};
