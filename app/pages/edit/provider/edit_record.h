#pragma once
// The undo list of one open label: snapshots oldest first, the index of the one that matches the
// label now, and whether the label changed since it was last saved.
#include "pages/edit/provider/edit_record_node.h"
#include "shared/state/family.h"

#include <memory>

struct EditRecordKey {
    std::shared_ptr<const QList<EditRibbonBaseModel>> datas; // compared by identity
    std::optional<QString> bgColorImgStr;

    bool operator==(const EditRecordKey& other) const { return datas == other.datas && bgColorImgStr == other.bgColorImgStr; }
};

struct EditRecordKeyHash {
    size_t operator()(const EditRecordKey& key) const;
};

// Every change publishes a new list.
struct EditRecordState {
    QList<std::shared_ptr<EditRecordNode>> nodes;
};

class EditRecord : public state::Holder<EditRecordState> {
public:
    explicit EditRecord(EditRecordKey key) : m_key(std::move(key)) {}

    // Appends after the current snapshot, dropping the redo tail.
    void addNode(QList<RibbonWrapperRef> selected, QList<RibbonWrapperRef> all, std::optional<QString> bgColorImgStr);
    // The current snapshot; the index moves back (not below 0) or forward (not past the last).
    std::shared_ptr<EditRecordNode> undo();
    std::shared_ptr<EditRecordNode> redo();
    bool hasUndo();
    bool hasRedo();

    int currentIndex = 0;
    // Set by every step, cleared by saving, read by the save prompt.
    bool isChanged = false;

protected:
    EditRecordState build() override;

private:
    std::shared_ptr<EditRecordNode> current();

    EditRecordKey m_key;
};

using EditRecordFamily = state::Family<EditRecordKey, EditRecord, EditRecordKeyHash>;
// A holder goes when nobody watches it; the element list of the label watches its own.
EditRecordFamily& editRecordProvider();
