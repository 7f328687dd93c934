#pragma once
// Raised while a board is captured for a preview or an export, so that the label board leaves
// the printable-area outline out of the picture.
#include "shared/state/family.h"

class EditTemplateSaveViewModel : public state::Holder<bool> {
public:
    void set(bool capturing) { setState(capturing); }

protected:
    bool build() override { return false; }
};

// Process-wide; goes when nobody watches it.
state::Single<EditTemplateSaveViewModel>& editTemplateSaveViewModelProvider();
