/*
 * Supplies a fixed list of code types, each with its icon path, through one shared holder.
 */
#include "pages/edit/provider/ribbon/code/qr_list_view_model.h"

QrTypeList QrListViewModel::build()
{
    return {
        {QrcodeEncodingType::qrcode, QStringLiteral("assets/icons/qr_QR_CODE@2x.png")},
        {QrcodeEncodingType::pdf417, QStringLiteral("assets/icons/qr_PDF_417@2x.png")},
        {QrcodeEncodingType::matriz, QStringLiteral("assets/icons/qr_DATA_Matrix@2x.png")},
        {QrcodeEncodingType::aztec, QStringLiteral("assets/icons/qr_Aztec@2x.png")},
    };
}

state::Single<QrListViewModel>& qrListViewModelProvider()
{
    // The static object lasts for the process; AutoDispose concerns the holder, which the lambda
    // makes anew after it has gone.
    static state::Single<QrListViewModel> single([] { return std::make_shared<QrListViewModel>(); },
                                                 state::Lifetime::AutoDispose);
    return single;
}
