#pragma once
// The selection of the new-label catalogue: the printer model whose papers are listed, the
// chosen tab (0 "Recent", 1 "All Sizes", 2 and on the service's types) and its type id.
#include <QString>

#include <optional>

struct NewSizeModel {
    std::optional<qint64> typeId;
    QString printName;
    int typeIndex = 0;

    // The tab always; the type id and the model name only when given.
    NewSizeModel copyWith(int index, std::optional<std::optional<qint64>> id = std::nullopt,
                          std::optional<QString> name = std::nullopt) const
    {
        NewSizeModel next = *this;
        next.typeIndex = index;
        if (id)
            next.typeId = *id;
        if (name)
            next.printName = *name;
        return next;
    }
    bool operator==(const NewSizeModel&) const = default;
};
