#pragma once
// The type picker of the code panels: the drop-down over a list of code types with their
// pictures, and the type a row of that list stands for.
#include "pages/edit/models/ribbon_enum.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ArrowListButton;

template <class E>
using CodeTypeRows = std::vector<std::pair<E, QString>>;

// The drop-down listing `types`, showing the name of the type whose value is `shown` (nothing
// when it is none of them); `chosen` hears the row picked.
template <class E>
ArrowListButton* codeTypeButton(const CodeTypeRows<E>& types, int shown, std::function<void(int)> chosen);

// The type of row `index`; nothing when the row is out of range or names no type.
template <class E>
std::optional<E> codeTypeAt(const CodeTypeRows<E>& types, int index);
