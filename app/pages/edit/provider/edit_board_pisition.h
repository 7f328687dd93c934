#pragma once
// Where the board's top-left corner lies in the editor's view area, and the bounds within which
// the scroll bars may move it.
#include "pages/edit/provider/board_lt_model.h"
#include "shared/state/family.h"

#include <QSizeF>
#include <QString>

struct EditBoardPisitionKey {
    QString uuid;
    double x = 0;
    double y = 0;

    bool operator==(const EditBoardPisitionKey&) const = default;
};

struct EditBoardPisitionKeyHash {
    size_t operator()(const EditBoardPisitionKey& key) const;
};

class EditBoardPisition : public state::Holder<BoardLTModel> {
public:
    explicit EditBoardPisition(EditBoardPisitionKey key);

    const EditBoardPisitionKey& key() const { return m_key; }
    BoardLTModel lastState() { return state(); }

    void updateXY(double x, double y) { setState({x, y}); }
    // The centred position; the state stays.
    void updateBaseXY(double x, double y) { base = {x, y}; }
    // Taken only strictly inside the floored bounds and while the axis may drag.
    void updateX(double x);
    void updateY(double y);
    // Bounds of half the zoomed label on each side of the centred position, when an axis may drag.
    void boardDragMaxMin(const QSizeF& labelSize, double zoom);
    void resetCanDrag();

    // Written by the editor board and its scroll bars; changes notify nobody.
    BoardLTModel base;
    bool centred = true;
    bool canDragX = false;
    bool canDragY = false;
    double minX = 1;
    double maxX = 1;
    double minY = 1;
    double maxY = 1;

protected:
    BoardLTModel build() override;

private:
    EditBoardPisitionKey m_key;
};

using EditBoardPisitionFamily = state::Family<EditBoardPisitionKey, EditBoardPisition, EditBoardPisitionKeyHash>;
// Made by the editor board with a fresh UUID; a holder goes when nobody watches it.
EditBoardPisitionFamily& editBoardPisitionProvider();
