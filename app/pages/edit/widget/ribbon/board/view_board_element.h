#pragma once
// The part of an element's board drawing that every kind shares: the tag, frame and rotation
// come from the element view's frame holder, and the revision moves on each change of the
// element's record other than its place. Each kind adds its renderer.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "shared/state/subscription.h"

#include <QString>

#include <memory>

class EditRibbonBaseWidget;

class ViewBoardElement : public LabelBoardElement {
public:
    int tag() const override;
    QRectF frame() const override;
    double rotation() const override;
    quint64 contentRevision() const override { return m_revision; }

    // Why the element cannot be drawn as it would print; empty when it can. Printing refuses
    // an element that gives a reason.
    virtual QString contentError() const { return {}; }
    bool isContentInvalid() const { return !contentError().isEmpty(); }
    // The hover text over the element; empty when there is none.
    virtual QString toolTip() const { return {}; }
    // Printer dots per board unit the element is judged and drawn for: 1 (the board's own dots)
    // unless a print on a finer printer sets it.
    void setPrintDotsPerUnit(double dots);
    double printDotsPerUnit() const { return m_printDotsPerUnit; }

    // 0, 1, 2 or 3 for 0, 90, 180 and 270 degrees; any other rotation is drawn unturned.

protected:
    explicit ViewBoardElement(std::shared_ptr<EditRibbonBaseWidget> view);

    // The frame's size before its turn: width and height exchanged at 90 and 270 degrees.
    QSizeF unturnedSize() const;
    // Something besides the record changed what the element draws.
    void touch();
    // True at the first paint after the element was made or its record changed: the place for
    // what is said once per rebuild, not at every paint.
    bool firstPaintOfRevision() const;

    std::shared_ptr<EditRibbonBaseWidget> m_view;

private:
    // Unique among all elements: an element made anew for a tag (a list rebuilt with the same
    // tags) never takes the kept picture of the one it replaced.
    quint64 m_revision;
    double m_printDotsPerUnit = 1;
    // The record the revision stands for, less the element's place.
    RibbonModel m_drawnRecord;
    mutable quint64 m_paintedRevision = 0;
    state::Subscription m_modelWatch;
};
