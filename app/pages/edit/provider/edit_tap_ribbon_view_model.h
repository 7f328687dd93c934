#pragma once
// The selection of one open label, as the list of selected elements in selection order that the
// tool bars, panels, rulers and element frames watch.
#include "pages/edit/provider/ribbon_tag.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QList>

#include <optional>

// Every change publishes, also when the entries stay the same.
struct RibbonTagList {
    QList<RibbonTag> tags;
};

class EditTapRibbonViewModel : public state::Holder<RibbonTagList> {
public:
    void tapRibbons(const QList<RibbonTag>& tags);
    // Removes every entry with the tag of one of `tags`.
    void deleteTag(const QList<RibbonTag>& tags);
    // Publishes only when something was selected.
    void cancelTap();
    // Publishes the list unchanged so that its watchers rebuild.
    void notice();

    QList<RibbonTag> getTapRibbosTagModel() { return state().tags; }
    QList<int> getTapRibbosTags();
    std::optional<RibbonTag> getTapRibbon(int tag);

protected:
    RibbonTagList build() override { return {}; }
};

using EditTapRibbonViewModelFamily = state::Family<QString, EditTapRibbonViewModel, state::QtHash<QString>>;
// Keyed by the label's localUUID; kept until its tab closes.
EditTapRibbonViewModelFamily& editTapRibbonViewModelProvider();
