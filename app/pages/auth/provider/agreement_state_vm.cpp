/*
 * Supplies the one process-wide consent holder; KeepAlive lets it outlast the views that watch it.
 */
#include "pages/auth/provider/agreement_state_vm.h"

state::Single<AgreementStateVM>& agreementStateVMProvider()
{
    static state::Single<AgreementStateVM> single([] { return std::make_shared<AgreementStateVM>(); },
                                                  state::Lifetime::KeepAlive);
    return single;
}
