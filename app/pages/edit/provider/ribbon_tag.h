#pragma once
// One entry of a label's selection: the element's tag, kind and view identity.
#include "pages/edit/models/ribbon_enum.h"

#include <QString>

struct RibbonTag {
    int tag = -1;
    RibbonType ribbonType = RibbonType::empty;
    QString ribbonUUID;

    bool operator==(const RibbonTag&) const = default;
};
