#pragma once
// Whether the dot grid is shown over one open label; the tool bar's switch flips it.
#include "shared/state/family.h"

#include <QHash>
#include <QString>

class EditGridLabelShow : public state::Holder<bool> {
public:
    void toggle() { setState(!state()); }

protected:
    bool build() override { return false; }
};

struct EditGridLabelShowKeyHash {
    size_t operator()(const QString& key) const { return qHash(key); }
};
using EditGridLabelShowFamily = state::Family<QString, EditGridLabelShow, EditGridLabelShowKeyHash>;

// One holder per label `localUUID`, released when no view watches it.
EditGridLabelShowFamily& editGridLabelShowProvider();
