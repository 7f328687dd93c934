#pragma once
// The state holder of one barcode element: its record as the panel, the in-place input and the
// spreadsheet binding set it; the content is stored as given, never checked here.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

class EditBarcodeRibbonViewModel : public RibbonRecordViewModel<BarcodeRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    QString getContent() { return state().content; }
    void updateContent(const QString& content);
    void updateType(int encondingType);
    void updateFontSize(double fontSize);
    void updateStyle(int style);
    // Bound when a column is named.
    bool hasBindExcel() { return !state().excelColumnName.isEmpty(); }
    // The binding goes; the content shown last stays.
    void unBindExcel();

    // The symbology drawn: a stored value that no member carries is drawn as ITF, logged.
    BarcodeEncodingType symbology();
};

using EditBarcodeRibbonViewModelFamily = RibbonRecordFamily<BarcodeRibbonModel, EditBarcodeRibbonViewModel>;
EditBarcodeRibbonViewModelFamily& editBarcodeRibbonViewModelProvider();
