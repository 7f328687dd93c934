/*
 * Builds element views from JSON with the app's own widget factory and pictures them with the
 * board's painter. A view wrapped as a board element goes into a scene, which is painted in
 * preview mode on a white image with one pixel per board unit. A single element's picture is cut
 * out of such a label by its frame.
 */
#include "board/board_capture.h"

#include "pages/edit/label_board/label_board_painter.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace BoardCapture {

std::shared_ptr<RibbonBoardElement> element(const QString& json, RibbonType type, bool isHalfInch)
{
    // Raised before use, so elements made in one process get distinct tags, starting at 101.
    static int tag = 100;
    RibbonViewModels::registerAll();
    const EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(json, int(type), ++tag);
    auto made = makeEditRibbonWidget(wrapper, false, kLabel, QStringLiteral("label"), isHalfInch);
    if (!made.ok()) {
        // Records the failure without stopping the test; the caller receives null.
        ADD_FAILURE() << made.error().message.toStdString() << " in " << json.toStdString();
        return nullptr;
    }
    made.value()->localtionViewModel()->labelBgRectGetter = [] { return kLabel; };
    return std::make_shared<RibbonBoardElement>(made.value());
}

QImage label(const QList<std::shared_ptr<const LabelBoardElement>>& elements)
{
    LabelBoardScene scene;
    scene.boardSide = kLabel.width();
    scene.labelRect = kLabel;
    scene.showPrintableArea = false;
    scene.elements = elements;
    QImage image(int(kLabel.width()), int(kLabel.height()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    LabelBoardPainter::paint(painter, scene, LabelBoardPainter::Mode::Preview);
    painter.end();
    return image;
}

QImage frameOf(const std::shared_ptr<const LabelBoardElement>& element)
{
    return label({element}).copy(element->frame().toAlignedRect());
}

} // namespace BoardCapture
