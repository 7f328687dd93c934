/*
 * Creates the family on first call; its factory ignores the key, so labels start alike.
 */
#include "pages/edit/provider/board/edit_grid_label_show.h"

EditGridLabelShowFamily& editGridLabelShowProvider()
{
    static EditGridLabelShowFamily family([](const QString&) { return std::make_shared<EditGridLabelShow>(); },
                                         state::Lifetime::AutoDispose);
    return family;
}
