/*
 * Holds one in-place editing flag per element uuid and logs its changes.
 */
#include "pages/edit/provider/edit_double_tap_ribbon_view_model.h"

#include "common/log/llog.h"

void EditDoubleTapRibbonViewModel::updateDoubleInput(bool editing)
{
    // Returning early keeps the log to real transitions: true sent twice in a row writes one line
    // and publishes once.
    if (state() == editing)
        return;
    llog().d(QStringLiteral("双击控制:") + (editing ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("  ")
             + m_ribbonUUID);
    setState(editing);
}

EditDoubleTapRibbonViewModelFamily& editDoubleTapRibbonViewModelProvider()
{
    static EditDoubleTapRibbonViewModelFamily family(
        [](const QString& uuid) { return std::make_shared<EditDoubleTapRibbonViewModel>(uuid); }, state::Lifetime::AutoDispose);
    return family;
}
