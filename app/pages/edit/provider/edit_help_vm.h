#pragma once
// The editor's rotating help tips: the message key of the tip shown, one of 23 in turn.
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QString>
#include <QStringList>

class EditHelpVM : public state::Holder<QString> {
public:
    EditHelpVM();

    // The tip after the shown one, the first again after the last.
    void next();
    const QStringList& tipKeys() const { return m_tipKeys; }
    int tipIndex() const { return m_tipIndex; }

protected:
    QString build() override { return m_tipKeys.front(); }

private:
    QStringList m_tipKeys;
    int m_tipIndex = 0;
};

using EditHelpVMFamily = state::Family<QString, EditHelpVM, state::QtHash<QString>>;
// Keyed by the label's uuid; a holder goes when nobody watches it.
EditHelpVMFamily& editHelpVMProvider();
