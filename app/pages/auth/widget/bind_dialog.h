#pragma once
// The other sign-in methods of the signed-in account: one row per provider showing whether it
// is bound; a tap binds it through the browser or, after asking, removes it. The only way into
// an account without an address is never removed: the user is led to bind an address first.
#include "pages/auth/model/third_party_type.h"
#include "shared/state/subscription.h"

#include <QWidget>

class TileWidget;
class QVBoxLayout;

class BindDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString kWaitingTag = QStringLiteral("bindLogin");
    static inline const QString kCantUnbindTag = QStringLiteral("cantunbind");
    static inline const QString kUnbindTag = QStringLiteral("unbind");

    explicit BindDialog(QWidget* parent = nullptr);

    TileWidget* row(ThirdPartyType type) const;
    // What a tap on the row of `type` does in its present state.
    void tapRow(ThirdPartyType type);

private:
    void redraw();
    void askUnbind(ThirdPartyType type);
    void bind(ThirdPartyType type);

    QVBoxLayout* m_rows = nullptr;
    QList<TileWidget*> m_tiles;
    state::Subscription m_user;
};

// Shows the dialog and returns at once.
void showBindDialog();
