#pragma once
// What the label tab strip needs of the open-label workspace: the open labels in tab order,
// the current one, and the two actions a tab forwards.
#include "shared/state/subscription.h"

#include <QString>

#include <functional>
#include <vector>

struct OpenLabelTab {
    QString name;
    QString localUUID;
    bool operator==(const OpenLabelTab&) const = default;
};

class LabelTabsSource {
public:
    virtual ~LabelTabsSource() = default;
    // The `localUUID` of the current label, "-1" when none is open.
    virtual QString currentLabelId() = 0;
    virtual state::Subscription watchCurrentLabel(std::function<void(const QString&)> watcher) = 0;
    // Read again at every rebuild of the strip, so a tab shows its label's name of that moment.
    virtual std::vector<OpenLabelTab> openLabels() = 0;
    // Makes the label current and shows its board.
    virtual void showEditor(const QString& localUUID) = 0;
    // Closes the label after its save check (which may ask and stop the close).
    virtual void closeLabel(const QString& localUUID, int index) = 0;
};
