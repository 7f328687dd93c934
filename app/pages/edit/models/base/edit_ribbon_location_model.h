#pragma once
// The frame of one element: place, size, turn, layer position, tag and lock; in millimetres when
// read from an element record, in canvas dots (8 per millimetre) in the editor.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QRectF>
#include <QString>

struct EditRibbonLocationModel {
    double x = 0;
    double y = 0;
    double height = 0;
    double width = 0;
    double rotation = 0; // degrees about the centre
    int position = 0;
    int tag = 0;
    bool isLock = false;
    bool isFreeDarg = false; // resizes without keeping its aspect
    QString localUUID;       // identity of this frame value; a new one for every frame read

    // Every field but localUUID.
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x}, NamedField{"y", y}, NamedField{"height", height}, NamedField{"width", width},
                          NamedField{"rotation", rotation}, NamedField{"position", position}, NamedField{"tag", tag},
                          NamedField{"isLock", isLock}, NamedField{"isFreeDarg", isFreeDarg}, NamedField{"localUUID", localUUID}};
    }
    QV_RECORD_MEMBERS(EditRibbonLocationModel)
};

// Canvas dots per millimetre: ceil(203 / 25.4).
inline constexpr double kCanvasDotsPerMM = 8;

namespace EditRibbonLocationModelMMPT {

// Millimetres to canvas dots: x, y, width and height × 8.
EditRibbonLocationModel updateToLocalData(const EditRibbonLocationModel& frame);
// Canvas dots to millimetres.
EditRibbonLocationModel updateToNetData(const EditRibbonLocationModel& frame);

} // namespace EditRibbonLocationModelMMPT

namespace EditRibbonLocationModelRect {

QRectF getRect(const EditRibbonLocationModel& frame);
EditRibbonLocationModel copyWithRect(const EditRibbonLocationModel& frame, const QRectF& rect);
// The frame (canvas dots, relative to the label) as the board shows it: moved by the label's
// top-left, and for a turn of exactly 90 or 270 degrees with its sides exchanged about its centre.
EditRibbonLocationModel updateWithLabelFrameAndRotate(const EditRibbonLocationModel& frame, const QRectF& labelRect);
// The frame turned a quarter turn about its centre; the second only for a rotation of exactly 90
// or 270 degrees (two quarter turns cancel).
EditRibbonLocationModel rotate90Frame(const EditRibbonLocationModel& frame);
EditRibbonLocationModel rotate0Frame(const EditRibbonLocationModel& frame, double rotation);

} // namespace EditRibbonLocationModelRect
