#pragma once
// The symbologies the barcode panel's type picker lists, in order, each with its picture.
#include "pages/edit/models/ribbon_enum.h"
#include "shared/state/family.h"

#include <QString>

#include <utility>
#include <vector>

using CodeTypeList = std::vector<std::pair<BarcodeEncodingType, QString>>;

class BarcodeListViewModel : public state::Holder<CodeTypeList> {
protected:
    CodeTypeList build() override;
};

// One for the application; it goes when nobody watches it.
state::Single<BarcodeListViewModel>& barcodeListViewModelProvider();
