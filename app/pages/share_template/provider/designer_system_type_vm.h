#pragma once
// The language and template types a designer chooses for the labels published as system
// labels; starts empty each time the settings are shown.
#include "shared/state/family.h"

#include <QList>
#include <QPair>
#include <QString>

namespace designer {

struct NewSizeModel {
    QString langID;
    QString langStr;
    QList<QPair<qint64, QString>> templateTypeMap;  // id → name, in the order chosen

    QList<qint64> templateTypeIds() const;
    bool contains(qint64 id) const;
    bool operator==(const NewSizeModel&) const = default;
};

} // namespace designer

class DesignerSystemTypeVM : public state::Holder<designer::NewSizeModel> {
public:
    void updateLang(const QString& langID, const QString& langStr);
    // Adds the type at the end, or removes it when it is chosen already.
    void updateTemplateType(qint64 id, const QString& name);

protected:
    designer::NewSizeModel build() override { return {}; }
};

// Dropped when no view watches it.
state::Single<DesignerSystemTypeVM>& designerSystemTypeVMProvider();
