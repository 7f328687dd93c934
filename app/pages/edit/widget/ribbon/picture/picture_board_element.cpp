/*
 * Draws image, clip-art and frame elements from the shared decoded pictures. make gives each
 * element a function that reads the view model's current record, and paintContent calls it on each
 * draw, asks elementPictures for the source and passes the result to the static paint. A frame
 * with stretchMiddle takes a longer way: stretchedFrame puts the last good picture in place of a
 * pending one, and after drawing, the shortest allowed length is reported to the view's provider.
 * Painting therefore changes state, the held picture and the drag limit, although it is const.
 */
#include "pages/edit/widget/ribbon/picture/picture_board_element.h"

#include "pages/edit/provider/edit_template_tool.h"
#include "pages/edit/widget/board_widget/stretchable_image_painter.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"
#include "pages/edit/widget/ribbon/picture/picture_placeholder.h"

#include <QPainter>

#include <variant>

std::shared_ptr<PictureBoardElement> PictureBoardElement::make(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    // Read once, so a change of isHalfInch on the view takes effect only in an element made
    // afterwards.
    const bool halfInch = view->isHalfInch;
    // A plain pointer that the input function keeps: the view must hold the same view model for as
    // long as the element may paint.
    EditRibbonProviderInterface* holder = view->ribbonViewModel.get();
    std::function<Input()> input;
    switch (view->typeEnum()) {
    case RibbonType::image:
    case RibbonType::resource:
    case RibbonType::frame:
        // The record is read at each call, not copied here, so an edit shows at the next draw. A
        // record of another type gives an empty source, which elementPictures answers as failed.
        input = [holder, halfInch]() -> Input {
            return std::visit(
                [halfInch](const auto& m) -> Input {
                    using M = std::decay_t<decltype(m)>;
                    if constexpr (std::is_same_v<M, ImageRibbonModel>)
                        return {m.imageSrc, Fit::stretch, false, false};
                    else if constexpr (std::is_same_v<M, ResourceRibbonModel>)
                        return {m.imageSrc, Fit::contain, m.isMirror, false};
                    else if constexpr (std::is_same_v<M, FrameRibbonModel>)
                        return {m.imageSrc, halfInch ? Fit::stretchMiddle : Fit::stretch, m.isMirror, true};
                    else
                        return {};
                },
                holder->getLastState());
        };
        break;
    default:
        return nullptr;
    }
    return std::make_shared<PictureBoardElement>(view, std::move(input));
}

PictureBoardElement::PictureBoardElement(std::shared_ptr<EditRibbonBaseWidget> view, std::function<Input()> input)
    : ViewBoardElement(std::move(view))
    , m_input(std::move(input))
{
}

// The factor keeps the two counts apart: base revision 2 with generation 3 gives 2000009, and a
// step in either changes the sum. The generation is shared, so a fetch finished for one element
// changes the revision of the others too.
quint64 PictureBoardElement::contentRevision() const
{
    // A web picture that arrived is drawn again.
    return ViewBoardElement::contentRevision() * 1000003u + elementPictures().generation();
}

void PictureBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    const Input in = m_input();
    // The box the picture lies in before its turn, and the turns, by the editor's rotation rule.
    const QList<double> turned = EditTemplateTool::getRotationSize(frame().size(), rotation());
    const QSizeF unturned(turned.at(0), turned.at(1));
    const int turns = int(turned.at(2));
    ElementPictures::Picture picture = elementPictures().picture(in.source);
    if (in.fit != Fit::stretchMiddle) {
        paint(painter, picture, in, turns, size);
        return;
    }
    picture = stretchedFrame(picture);
    paint(painter, picture, in, turns, unturned);
    // The held picture sets the limit even while the placeholder shows for a failed reload; before
    // the first picture there is no aspect to work from, and no limit is reported.
    if (!m_held.isNull()) {
        // Along the length: the frame's width upright or upside down, its height on its side.
        // Turned by another angle the frame lies as it stands, so its length is still its width.
        const double shortest = minimumLength(m_held.size(), unturned);
        if (turns % 2)
            m_view->ribbonCombinedProvider->updateMinDrag(shortest, std::nullopt);
        else
            m_view->ribbonCombinedProvider->updateMinDrag(std::nullopt, shortest);
    }
}

// Follows one frame through its loads: picture A is held, a pending reload still shows A, a failed
// one shows the placeholder, and a new picture B replaces A.
ElementPictures::Picture PictureBoardElement::stretchedFrame(const ElementPictures::Picture& picture) const
{
    switch (picture.state) {
    case ElementPictures::State::ready:
        m_held = picture.image;
        m_heldFailed = false;
        break;
    case ElementPictures::State::failed:
        m_heldFailed = true;
        break;
    case ElementPictures::State::pending:
        m_heldFailed = false;
        break;
    }
    // Tested before the failure flag, so a frame whose first load failed answers pending, which
    // paint leaves blank.
    if (m_held.isNull())
        return {ElementPictures::State::pending, {}};
    if (m_heldFailed)
        return {ElementPictures::State::failed, {}};
    return {ElementPictures::State::ready, m_held};
}

// The ends take 7/16 and 6/16 of the picture's width, scaled to the box height. For a 160 x 40
// picture (aspect 4) in a 200 x 20 box that is 35 + 30, plus 2 for the hundredth of the length:
// 67. Without a picture height there is no aspect, and only the hundredth remains.
double PictureBoardElement::minimumLength(const QSize& picture, const QSizeF& size)
{
    if (picture.height() <= 0)
        return 0.01 * size.width();
    const double aspect = double(picture.width()) / picture.height();
    return size.height() * (7.0 / 16 * aspect) + size.height() * (6.0 / 16 * aspect) + 0.01 * size.width();
}

void PictureBoardElement::paint(QPainter& painter, const ElementPictures::Picture& picture, const Input& input, int turns,
                                const QSizeF& size)
{
    const QRectF box(QPointF(0, 0), size);
    switch (picture.state) {
    case ElementPictures::State::pending:
        return;
    case ElementPictures::State::failed:
        PicturePlaceholder::paint(painter, box, input.brandPlaceholder);
        return;
    case ElementPictures::State::ready:
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (input.mirror) {
        // Mirrored as it lies on the board: across the unturned box's width, or its height when on its side.
        painter.translate(size.width() / 2, size.height() / 2);
        // Flipping between the two translations keeps the box in place: across a width of 100, x =
        // 10 becomes -40 from the centre, then 40, then 90.
        painter.scale(turns % 2 ? 1 : -1, turns % 2 ? -1 : 1);
        painter.translate(-size.width() / 2, -size.height() / 2);
    }
    const QImage& image = picture.image;
    switch (input.fit) {
    case Fit::stretch:
        painter.drawImage(box, image);
        break;
    case Fit::contain: {
        // A 200 x 100 picture in a 100 x 100 box becomes 100 x 50, drawn at (0, 25).
        const QSizeF fitted = QSizeF(image.size()).scaled(size, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted),
                          image);
        break;
    }
    case Fit::stretchMiddle:
        StretchableImagePainter(image, size.width(), size.height()).paint(painter);
        break;
    }
    painter.restore();
}
