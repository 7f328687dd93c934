#pragma once
// Removing and renaming one local label: its folder under TemplateLocal and its store entry kept
// in step.
#include "pages/edit/models/base/template_model.h"

#include <QString>

#include <optional>

class HiveManager;

namespace LocalTemplateFiles {

// A stored folder name that stays inside the library folder: one path segment, not "." or "..".
bool safeFolderName(const QString& localDirectoryName);

// Removes the label's folder, then its store entry. Nothing for a label without a folder name;
// an error, touching nothing, for a folder name that would leave the library folder.
std::optional<QString> deleteLocalTemplate(HiveManager& db, const QString& localRoot, const TemplateModel& label);

// Gives the stored label the new name in its folder's template.json (through a temporary file)
// and in the store; an error, with the store unchanged, when the file cannot be written.
std::optional<QString> renameLocalTemplate(HiveManager& db, const QString& localRoot, const TemplateModel& label,
                                           const QString& newName);

} // namespace LocalTemplateFiles
