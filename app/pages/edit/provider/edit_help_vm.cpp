/*
 * Steps a label's help tip through a fixed ring of numbered message keys.
 */
#include "pages/edit/provider/edit_help_vm.h"

namespace {

constexpr int kTipCount = 23;

} // namespace

EditHelpVM::EditHelpVM()
{
    for (int i = 1; i <= kTipCount; ++i)
        m_tipKeys.append(QStringLiteral("editor_helpTips") + QString::number(i));
}

void EditHelpVM::next()
{
    // The modulo wraps after the last tip: (22 + 1) % 23 = 0, which is editor_helpTips1 again.
    m_tipIndex = (m_tipIndex + 1) % int(m_tipKeys.size());
    setState(m_tipKeys.at(m_tipIndex));
}

EditHelpVMFamily& editHelpVMProvider()
{
    static EditHelpVMFamily family([](const QString&) { return std::make_shared<EditHelpVM>(); });
    return family;
}
