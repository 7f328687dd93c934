#pragma once
// A label's pictures read through its element models, and its element list with uploaded
// addresses in place of their local paths. Working on the parsed elements, never on the
// element-list text, leaves every other element and every other text as it was.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/model_result.h"

#include <QList>
#include <QString>

struct LabelLocalPicture {
    qsizetype index = 0;  // of the wrapper in its list
    QString path;

    bool operator==(const LabelLocalPicture&) const = default;
};

namespace LabelPictureRewrite {

// A picture source that is already an address: it begins with "http".
bool isWebAddress(const QString& source);

// The picture elements whose source is a local path, in list order; the reader's error when a
// picture element cannot be read.
ModelResult<QList<LabelLocalPicture>> localPictures(const QList<EditRibbonBaseModel>& wrappers);

enum class Placement {
    inPlace,     // each rewritten element keeps its place in the list
    movedToEnd,  // rewritten elements follow all others, in their earlier order
};

struct Replacement {
    qsizetype index = 0;  // of a picture element's wrapper
    QString address;
};

// The list with each replaced picture's source set to its address; the layer order follows
// each wrapper's position in either placement. An error when an index names no picture element.
ModelResult<QList<EditRibbonBaseModel>> withAddresses(const QList<EditRibbonBaseModel>& wrappers,
                                                      const QList<Replacement>& replacements, Placement placement);

} // namespace LabelPictureRewrite
