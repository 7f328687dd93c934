#pragma once
// The user's consent to the user agreement and the privacy policy for this run; never stored.
#include "shared/state/family.h"

class AgreementStateVM : public state::Holder<bool> {
public:
    // Flips the consent; the only change there is.
    void change() { update([](bool agreed) { return !agreed; }); }

protected:
    bool build() override { return false; }
};

// Lives for the whole run; reset() discards the consent (the next read starts unticked).
state::Single<AgreementStateVM>& agreementStateVMProvider();
