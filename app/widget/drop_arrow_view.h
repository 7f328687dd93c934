#pragma once
// The toolkit's small drop-down arrow, 20 (scaled) square, turned to a direction; the face of
// the kit's scroll arrow buttons.
#include "widget/kit_icons.h"

#include <QWidget>

class DropArrowView : public QWidget {
public:
    explicit DropArrowView(kit::IconDirection direction, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    kit::IconDirection m_direction;
};
