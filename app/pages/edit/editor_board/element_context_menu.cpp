/*
 * Builds the popup menu and wires its entries to lambdas of two kinds. Lock, copy, the turns and
 * delete call the element list through a weak pointer, while the layer moves go through the hooks
 * of the shared context. Both kinds hold their own copy of the tags, so a selection that changes
 * while the menu is open does not change what an entry acts on.
 */
#include "pages/edit/editor_board/element_context_menu.h"

#include "widget/kit_text.h"

#include <QMenu>

namespace ElementContextMenu {

// Actions and submenus belong to the menu, so its deletion on close also drops the lambdas with
// their tags and context. Do not keep the returned pointer past that.
QMenu* make(const std::shared_ptr<ElementFrameContext>& context, const QList<int>& tags, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::weak_ptr<EditAllRibbon> weakList = context->list;
    // Entries act on the label's list while it is open; a closed tab's menu does nothing.
    const auto onList = [weakList, tags](auto action) {
        return [weakList, tags, action] {
            if (auto list = weakList.lock())
                action(*list, tags);
        };
    };
    // Takes a pointer to member because the hook is looked up at the click: one set after the menu
    // was made still runs, and a null table or an empty function makes the entry do nothing.
    const auto hook = [context, tags](std::function<void(const QList<int>&)> ElementCommandHooks::*member) {
        return [context, tags, member] {
            if (context->hooks && context->hooks->*member)
                (context->hooks->*member)(tags);
        };
    };
    QObject::connect(menu->addAction(kitText(QStringLiteral("eidtor_toolLock"))), &QAction::triggered,
                     onList([](EditAllRibbon& list, const QList<int>& t) { list.lockRibbon(t); }));
    QObject::connect(menu->addAction(kitText(QStringLiteral("eidtor_toolCopy"))), &QAction::triggered,
                     onList([](EditAllRibbon& list, const QList<int>& t) { list.copyRibbon(t); }));
    QMenu* rotate = menu->addMenu(kitText(QStringLiteral("ribbonMenuRotate")));
    for (const auto& [key, turn] : {std::pair{"rotate90", 90.0}, std::pair{"rotate180", 180.0}, std::pair{"rotate270", 270.0}}) {
        // A plain copy for the lambda, since a structured binding cannot be captured before C++20.
        const double by = turn;
        QObject::connect(rotate->addAction(kitText(QString::fromLatin1(key))), &QAction::triggered,
                         onList([by](EditAllRibbon& list, const QList<int>& t) { list.rotateRrbbon(t, by); }));
    }
    QObject::connect(menu->addAction(kitText(QStringLiteral("eidtor_toolDelete"))), &QAction::triggered,
                     onList([](EditAllRibbon& list, const QList<int>& t) { list.deleteRibbon(t); }));
    QMenu* layer = menu->addMenu(kitText(QStringLiteral("ribbonMenuLayer")));
    QObject::connect(layer->addAction(kitText(QStringLiteral("eidtor_moveTop"))), &QAction::triggered,
                     hook(&ElementCommandHooks::moveLayerTop));
    QObject::connect(layer->addAction(kitText(QStringLiteral("eidtor_moveBottom"))), &QAction::triggered,
                     hook(&ElementCommandHooks::moveLayerBottom));
    QObject::connect(layer->addAction(kitText(QStringLiteral("eidtor_moveUpOneLayer"))), &QAction::triggered,
                     hook(&ElementCommandHooks::moveLayerUp));
    QObject::connect(layer->addAction(kitText(QStringLiteral("eidtor_moveDownOneLayer"))), &QAction::triggered,
                     hook(&ElementCommandHooks::moveLayerDown));
    return menu;
}

} // namespace ElementContextMenu
