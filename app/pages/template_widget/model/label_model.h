/*
 * Declares a flat record whose members carry the same names as their JSON keys.
 */
#pragma once
// One label paper of a printer model, offered by the new-label dialog.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct LabelModel {
    double labelWidth = 0;
    double labelHeight = 0;
    qint64 cableLength = 0;
    qint64 cableRotation = 0;
    QString code;
    double gap = 0;
    // hasBg and isCable are integers rather than bools and are read and written as numbers, so the
    // JSON type must stay numeric.
    qint64 hasBg = 0;
    qint64 id = 0;
    QString image;
    qint64 isCable = 0;
    QString labelType;
    QString modelType;
    QList<QString> modelTypeList;
    QString name;
    qint64 rotation = 0;
    qint64 type = 0;
    QList<QString> bg;

    static ModelResult<LabelModel> fromJson(const Json& json);
    Json toJson() const;

    // Repeats each member with its key; a member added to the struct but not here would be missing
    // from whatever works through fields().
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"labelWidth", labelWidth}, NamedField{"labelHeight", labelHeight},
            NamedField{"cableLength", cableLength}, NamedField{"cableRotation", cableRotation},
            NamedField{"code", code}, NamedField{"gap", gap}, NamedField{"hasBg", hasBg}, NamedField{"id", id},
            NamedField{"image", image}, NamedField{"isCable", isCable}, NamedField{"labelType", labelType},
            NamedField{"modelType", modelType}, NamedField{"modelTypeList", modelTypeList}, NamedField{"name", name},
            NamedField{"rotation", rotation}, NamedField{"type", type}, NamedField{"bg", bg}};
    }
    QV_RECORD_MEMBERS(LabelModel)
};
