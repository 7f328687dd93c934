/*
 * Finds the local pictures among a label's elements and builds a new element list with addresses
 * in their place. Both directions read an element through the same helper, and an element is
 * identified by its index in the wrapper list. The indexes from the search are therefore valid for
 * the rewrite only while the list is unchanged.
 */
#include "pages/share_template/provider/label_picture_rewrite.h"

#include "pages/edit/models/model_transform_tool.h"

#include <QHash>

namespace LabelPictureRewrite {
namespace {

// Three outcomes: an error when an image element cannot be read, none when the element is no
// picture, otherwise a copy of the picture. Other element types are not parsed, so a damaged one
// cannot cause an error here.
ModelResult<std::optional<ImageRibbonModel>> pictureOf(const EditRibbonBaseModel& wrapper)
{
    if (wrapper.type != int(RibbonType::image))
        return std::optional<ImageRibbonModel>();
    ModelResult<std::optional<RibbonModel>> model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
    if (!model.ok())
        return model.error();
    if (!model->has_value())
        return std::optional<ImageRibbonModel>();
    if (const auto* picture = std::get_if<ImageRibbonModel>(&**model))
        return std::optional<ImageRibbonModel>(*picture);
    return std::optional<ImageRibbonModel>();
}

} // namespace

bool isWebAddress(const QString& source)
{
    // A case-sensitive prefix test, so it covers both "http" and "https".
    return source.startsWith(QLatin1String("http"));
}

ModelResult<QList<LabelLocalPicture>> localPictures(const QList<EditRibbonBaseModel>& wrappers)
{
    QList<LabelLocalPicture> pictures;
    for (qsizetype i = 0; i < wrappers.size(); ++i) {
        ModelResult<std::optional<ImageRibbonModel>> picture = pictureOf(wrappers[i]);
        if (!picture.ok())
            return picture.error();
        if (picture->has_value() && !isWebAddress((*picture)->imageSrc))
            pictures.append({i, (*picture)->imageSrc});
    }
    return pictures;
}

ModelResult<QList<EditRibbonBaseModel>> withAddresses(const QList<EditRibbonBaseModel>& wrappers,
                                                      const QList<Replacement>& replacements, Placement placement)
{
    QHash<qsizetype, QString> addressAt;
    for (const Replacement& replacement : replacements) {
        if (replacement.index < 0 || replacement.index >= wrappers.size())
            return ModelError{ModelError::Kind::type, QStringLiteral("element %1 is no picture").arg(replacement.index)};
        // If an index is given twice, the later address wins.
        addressAt.insert(replacement.index, replacement.address);
    }

    QList<EditRibbonBaseModel> kept;
    QList<EditRibbonBaseModel> rewritten;
    for (qsizetype i = 0; i < wrappers.size(); ++i) {
        if (!addressAt.contains(i)) {
            kept.append(wrappers[i]);
            continue;
        }
        ModelResult<std::optional<ImageRibbonModel>> picture = pictureOf(wrappers[i]);
        if (!picture.ok())
            return picture.error();
        if (!picture->has_value())
            return ModelError{ModelError::Kind::type, QStringLiteral("element %1 is no picture").arg(i)};
        ImageRibbonModel changed = **picture;
        changed.imageSrc = addressAt.value(i);
        EditRibbonBaseModel wrapper = wrappers[i];
        wrapper.data = imageRibbonModelToJson(changed);
        // The data now carries the new source, so the model held beside it is cleared rather than
        // left with the earlier one.
        wrapper.ribbonModelx = std::nullopt;
        (placement == Placement::inPlace ? kept : rewritten).append(wrapper);
    }
    // With A, P, B and P replaced, movedToEnd gives A, B, P; inPlace puts everything in the first
    // list and leaves the second empty.
    return kept + rewritten;
}

} // namespace LabelPictureRewrite
