#pragma once
// A label copied into a folder of its own refers to the pictures there: the paths its elements
// and its background give into the folder it was copied from are moved into the new one.
#include "pages/edit/models/base/template_model.h"

#include <QString>

namespace LabelFolderPictures {

// `path` in folder `to` when it names a file inside folder `from`; otherwise `path` unchanged.
QString movedPath(const QString& path, const QString& from, const QString& to);
// The element list with every path into `from` that an element holds moved into `to`. Elements
// without one keep their text; a list that does not read is given back as it is.
QString movedElements(const QString& ribbonData, const QString& from, const QString& to);
// The label with its elements' and its background's pictures moved so.
TemplateModel movedInto(TemplateModel label, const QString& from, const QString& to);

} // namespace LabelFolderPictures
