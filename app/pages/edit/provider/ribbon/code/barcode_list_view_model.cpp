/*
 * Supplies a fixed list that pairs each offered BarcodeEncodingType with an image path. build()
 * reads no other state, and the vector keeps the written order, so moving an entry here moves it
 * for whoever shows the list.
 */
#include "pages/edit/provider/ribbon/code/barcode_list_view_model.h"

CodeTypeList BarcodeListViewModel::build()
{
    return {
        {BarcodeEncodingType::code128, QStringLiteral("assets/icons/dropdown_barcode_128@2x.png")},
        {BarcodeEncodingType::code39, QStringLiteral("assets/icons/dropdown_barcode_39@2x.png")},
        {BarcodeEncodingType::code93, QStringLiteral("assets/icons/dropdown_barcode_93@2x.png")},
        {BarcodeEncodingType::codeBar, QStringLiteral("assets/icons/dropdown_barcode_codebar@2x.png")},
        {BarcodeEncodingType::ean8, QStringLiteral("assets/icons/dropdown_barcode_ean8@2x.png")},
        {BarcodeEncodingType::ean13, QStringLiteral("assets/icons/dropdown_barcode_ean13@2x.png")},
        {BarcodeEncodingType::upca, QStringLiteral("assets/icons/dropdown_barcode_upca@2x.png")},
        {BarcodeEncodingType::upce, QStringLiteral("assets/icons/dropdown_barcode_upce@2x.png")},
        {BarcodeEncodingType::itf25, QStringLiteral("assets/icons/dropdown_barcode_itf25@2x.png")},
    };
}

state::Single<BarcodeListViewModel>& barcodeListViewModelProvider()
{
    // The static is built on the first call, so callers need no start-up order; the factory runs
    // separately, when the Single needs a holder.
    static state::Single<BarcodeListViewModel> single([] { return std::make_shared<BarcodeListViewModel>(); },
                                                      state::Lifetime::AutoDispose);
    return single;
}
