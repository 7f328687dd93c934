#pragma once
// Whether one element is being edited in place on the canvas (its text typed directly).
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QString>

class EditDoubleTapRibbonViewModel : public state::Holder<bool> {
public:
    explicit EditDoubleTapRibbonViewModel(QString ribbonUUID) : m_ribbonUUID(std::move(ribbonUUID)) {}

    // An equal value does nothing.
    void updateDoubleInput(bool editing);

protected:
    bool build() override { return false; }

private:
    QString m_ribbonUUID;
};

using EditDoubleTapRibbonViewModelFamily = state::Family<QString, EditDoubleTapRibbonViewModel, state::QtHash<QString>>;
// Keyed by the element view's ribbonUUID; dropped when the view and whatever else watches it are
// gone, so that a closed label's elements leave none behind.
EditDoubleTapRibbonViewModelFamily& editDoubleTapRibbonViewModelProvider();
