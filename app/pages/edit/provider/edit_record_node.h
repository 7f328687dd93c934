#pragma once
// One undo snapshot: the wrappers of the selected and of all elements, and the background.
// Wrappers are shared between snapshots, so an element that did not change costs one pointer.
#include "pages/edit/models/base/edit_ribbon_base_model.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

using RibbonWrapperRef = std::shared_ptr<const EditRibbonBaseModel>;

struct EditRecordNode {
    QList<RibbonWrapperRef> selectModels;
    QList<RibbonWrapperRef> allModels; // in layer order
    std::optional<QString> bgColorImgStr;
    EditRecordNode* preNode = nullptr;  // owned by the list
    EditRecordNode* nextNode = nullptr;
};
