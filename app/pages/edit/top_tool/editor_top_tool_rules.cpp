/*
 * Pure functions that turn the selection, or two label models, into what the tool bar shows or
 * stores; they keep no state, so the bar can call them on every change.
 */
#include "pages/edit/top_tool/editor_top_tool_rules.h"

namespace EditorTopToolRules {

bool canMirror(const QList<RibbonTag>& selection)
{
    // all_of is true for an empty list, so an empty selection has to be refused first.
    if (selection.isEmpty())
        return false;
    return std::all_of(selection.begin(), selection.end(), [](const RibbonTag& tag) {
        return tag.ribbonType == RibbonType::image || tag.ribbonType == RibbonType::resource
               || tag.ribbonType == RibbonType::frame;
    });
}

QString lockTitleKey(const QList<RibbonTag>& selection, const std::function<bool(int tag)>& isLocked)
{
    // An unset `isLocked` counts every element as unlocked, and an empty selection gives the lock
    // title.
    const bool locked = std::any_of(selection.begin(), selection.end(),
                                    [&](const RibbonTag& tag) { return isLocked && isLocked(tag.tag); });
    return locked ? QStringLiteral("eidtor_toolUnLock") : QStringLiteral("eidtor_toolLock");
}

TemplateModel withLabelSettings(const TemplateModel& current, const TemplateModel& edited)
{
    // Starting from a copy of `current` keeps every field not listed below, such as localUUID, as
    // the open label has it.
    TemplateModel next = current;
    next.device = edited.device;
    next.name = edited.name;
    next.width = edited.width;
    next.height = edited.height;
    next.rotation = edited.rotation;
    next.bg = edited.bg;
    next.bgColorImgStr = edited.bgColorImgStr;
    next.paperCode = edited.paperCode;
    next.paperType = edited.paperType;
    next.cableLength = edited.cableLength;
    next.cableRotation = edited.cableRotation;
    next.isCable = edited.isCable;
    next.isLengthFixed = edited.isLengthFixed;
    return next;
}

QString shortcutTip(const QString& keyPiece)
{
    return QStringLiteral("(Ctrl") + keyPiece;
}

} // namespace EditorTopToolRules
