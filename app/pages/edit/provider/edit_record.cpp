/*
 * Records a label's edits as a list of snapshots and moves an index along it. Building starts with
 * one snapshot of the opening elements, so the list is never empty; addNode appends and publishes,
 * while undo and redo only move the index and publish nothing. hasUndo and hasRedo go by the links
 * between snapshots.
 */
#include "pages/edit/provider/edit_record.h"

size_t EditRecordKeyHash::operator()(const EditRecordKey& key) const
{
    return std::hash<const void*>()(key.datas.get()) ^ (key.bgColorImgStr ? qHash(*key.bgColorImgStr) : 0);
}

EditRecordState EditRecord::build()
{
    currentIndex = 0;
    isChanged = false;
    auto first = std::make_shared<EditRecordNode>();
    if (m_key.datas) {
        for (const EditRibbonBaseModel& wrapper : *m_key.datas)
            first->allModels.append(std::make_shared<const EditRibbonBaseModel>(wrapper));
    }
    first->selectModels = first->allModels;
    first->bgColorImgStr = m_key.bgColorImgStr;
    return {{first}};
}

std::shared_ptr<EditRecordNode> EditRecord::current()
{
    const auto& nodes = state().nodes;
    return nodes.at(std::clamp(currentIndex, 0, int(nodes.size()) - 1));
}

void EditRecord::addNode(QList<RibbonWrapperRef> selected, QList<RibbonWrapperRef> all, std::optional<QString> bgColorImgStr)
{
    isChanged = true;
    EditRecordState next = state();
    auto node = std::make_shared<EditRecordNode>();
    node->selectModels = std::move(selected);
    node->allModels = std::move(all);
    node->bgColorImgStr = std::move(bgColorImgStr);
    auto at = current();
    // Cuts the redo tail before appending: at index 1 of 4 snapshots, 2 stay, the new one becomes
    // index 2 and has no next snapshot.
    next.nodes.resize(currentIndex + 1);
    at->nextNode = node.get();
    node->preNode = at.get();
    next.nodes.append(node);
    currentIndex = int(next.nodes.size()) - 1;
    setState(std::move(next));
}

std::shared_ptr<EditRecordNode> EditRecord::undo()
{
    // The snapshot being left is returned, not the one arrived at; at index 0 the index stays and
    // the first snapshot comes back.
    auto node = current();
    currentIndex = std::max(currentIndex - 1, 0);
    return node;
}

std::shared_ptr<EditRecordNode> EditRecord::redo()
{
    auto node = current();
    currentIndex = std::min(currentIndex + 1, int(state().nodes.size()) - 1);
    return node;
}

bool EditRecord::hasUndo()
{
    return current()->preNode != nullptr;
}

bool EditRecord::hasRedo()
{
    return current()->nextNode != nullptr;
}

EditRecordFamily& editRecordProvider()
{
    static EditRecordFamily family([](const EditRecordKey& key) { return std::make_shared<EditRecord>(key); });
    return family;
}
