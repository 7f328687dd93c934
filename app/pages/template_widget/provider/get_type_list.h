#pragma once
// The label types of one printer model for the new-label catalogue: "Recent" and "All Sizes"
// first, then the service's types in its order.
#include "pages/template_widget/model/label_type_model.h"
#include "shared/state/family.h"

#include <QList>
#include <QString>

#include <optional>

struct TypeListState {
    bool loading = true;
    std::optional<QString> error;
    QList<LabelTypeModel> types;
    bool operator==(const TypeListState&) const = default;
};

class TypeListViewModel : public state::Holder<TypeListState> {
public:
    explicit TypeListViewModel(QString printName)
        : m_printName(std::move(printName))
    {
    }

protected:
    TypeListState build() override;

private:
    QString m_printName;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Keyed by the printer model's name; released when nobody watches it.
state::Family<QString, TypeListViewModel>& getTypeListProvider();
