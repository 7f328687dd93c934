/*
 * Edits a label's selection by copying the published list, changing the copy and publishing it
 * whole, so watchers get one update per call. Entries are matched by tag alone.
 */
#include "pages/edit/provider/edit_tap_ribbon_view_model.h"

void EditTapRibbonViewModel::tapRibbons(const QList<RibbonTag>& tags)
{
    RibbonTagList next = state();
    // Appended without a check for duplicates: a tag tapped twice is listed twice, getTapRibbon
    // finds the earlier entry and deleteTag drops both.
    next.tags.append(tags);
    setState(std::move(next));
}

void EditTapRibbonViewModel::deleteTag(const QList<RibbonTag>& tags)
{
    RibbonTagList next = state();
    for (const RibbonTag& gone : tags)
        next.tags.removeIf([&gone](const RibbonTag& entry) { return entry.tag == gone.tag; });
    setState(std::move(next));
}

void EditTapRibbonViewModel::cancelTap()
{
    if (state().tags.isEmpty())
        return;
    setState({});
}

void EditTapRibbonViewModel::notice()
{
    setState(state());
}

QList<int> EditTapRibbonViewModel::getTapRibbosTags()
{
    QList<int> tags;
    for (const RibbonTag& entry : state().tags)
        tags.append(entry.tag);
    return tags;
}

std::optional<RibbonTag> EditTapRibbonViewModel::getTapRibbon(int tag)
{
    for (const RibbonTag& entry : state().tags) {
        if (entry.tag == tag)
            return entry;
    }
    return std::nullopt;
}

EditTapRibbonViewModelFamily& editTapRibbonViewModelProvider()
{
    // The selection outlives its watchers until EditorBoardModel removes it by localUUID.
    static EditTapRibbonViewModelFamily family([](const QString&) { return std::make_shared<EditTapRibbonViewModel>(); },
                                               state::Lifetime::KeepAlive);
    return family;
}
