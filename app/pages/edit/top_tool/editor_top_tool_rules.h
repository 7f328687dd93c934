#pragma once
// The tool bar's rules that depend on the label alone: which buttons the selection enables,
// which lock caption shows, and what the label settings take over from the dialog's label.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/ribbon_tag.h"

#include <QList>
#include <QString>

#include <functional>

namespace EditorTopToolRules {

// Only pictures can be mirrored: every selected element an image, a clip art or a frame.
bool canMirror(const QList<RibbonTag>& selection);
// "eidtor_toolUnLock" when the one selected element, or any of several, is locked.
QString lockTitleKey(const QList<RibbonTag>& selection, const std::function<bool(int tag)>& isLocked);
// `current` with the label size, paper, cable, rotation, device, name and background of `edited`.
TemplateModel withLabelSettings(const TemplateModel& current, const TemplateModel& edited);
// The tool tip's shortcut line: "(Ctrl+C)" for "+C)".
QString shortcutTip(const QString& keyPiece);

} // namespace EditorTopToolRules
