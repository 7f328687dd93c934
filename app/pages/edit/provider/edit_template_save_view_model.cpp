/*
 * Supplies the one capture flag that the process shares; a newly built holder starts at false.
 */
#include "pages/edit/provider/edit_template_save_view_model.h"

state::Single<EditTemplateSaveViewModel>& editTemplateSaveViewModelProvider()
{
    static state::Single<EditTemplateSaveViewModel> single([] { return std::make_shared<EditTemplateSaveViewModel>(); },
                                                           state::Lifetime::AutoDispose);
    return single;
}
