/*
 * Holds a position whose axes are dragged separately, starting from the coordinates in its key. A
 * new value is taken only if its axis is enabled and the value lies between the limits; otherwise
 * it is logged and the state stays. The limits are computed around base, and only while at least
 * one axis is enabled, so the flags must be set before boardDragMaxMin.
 */
#include "pages/edit/provider/edit_board_pisition.h"

#include "common/log/llog.h"

#include <cmath>

size_t EditBoardPisitionKeyHash::operator()(const EditBoardPisitionKey& key) const
{
    return qHash(key.uuid) ^ (qHash(key.x) * 31) ^ (qHash(key.y) * 131);
}

// The base is the key's position from the start, so that a base set before the first read stays.
EditBoardPisition::EditBoardPisition(EditBoardPisitionKey key)
    : base{key.x, key.y}
    , m_key(std::move(key))
{
}

BoardLTModel EditBoardPisition::build()
{
    return {m_key.x, m_key.y};
}

void EditBoardPisition::updateX(double x)
{
    // Both limits are excluded: with 20 and 180, a value of 20 or 180 is refused.
    if (canDragX && std::floor(minX) < x && x < std::floor(maxX)) {
        setState({x, state().y});
        return;
    }
    llog().e(QStringLiteral("超出拖动范围 !! 拖动bar X newV:") + QString::number(x));
}

void EditBoardPisition::updateY(double y)
{
    if (canDragY && std::floor(minY) < y && y < std::floor(maxY)) {
        setState({state().x, y});
        return;
    }
    llog().e(QStringLiteral("超出拖动范围 !! 拖动bar Y newV:") + QString::number(y));
}

void EditBoardPisition::boardDragMaxMin(const QSizeF& labelSize, double zoom)
{
    if (!canDragX && !canDragY)
        return;
    // For base.x 100, width 80 and zoom 2, the limits are 20 and 180.
    minX = base.x - labelSize.width() * zoom / 2;
    maxX = base.x + labelSize.width() * zoom / 2;
    minY = base.y - labelSize.height() * zoom / 2;
    maxY = base.y + labelSize.height() * zoom / 2;
}

void EditBoardPisition::resetCanDrag()
{
    canDragX = false;
    canDragY = false;
}

EditBoardPisitionFamily& editBoardPisitionProvider()
{
    static EditBoardPisitionFamily family([](const EditBoardPisitionKey& key) { return std::make_shared<EditBoardPisition>(key); });
    return family;
}
