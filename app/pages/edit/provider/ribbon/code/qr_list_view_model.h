#pragma once
// The two-dimensional code types the code panel's type picker lists, in order, each with its
// picture.
#include "pages/edit/models/ribbon_enum.h"
#include "shared/state/family.h"

#include <QString>

#include <utility>
#include <vector>

using QrTypeList = std::vector<std::pair<QrcodeEncodingType, QString>>;

class QrListViewModel : public state::Holder<QrTypeList> {
protected:
    QrTypeList build() override;
};

// One for the application; it goes when nobody watches it.
state::Single<QrListViewModel>& qrListViewModelProvider();
