#pragma once
// The binding chosen for one column or one element: the spreadsheet column, the element kind,
// for codes the symbology, and the tag a new element takes over (-1 for none).
#include "pages/edit/models/ribbon_enum.h"

struct BindDataTypeModel {
    int colIndex = -1;  // -1: no column chosen yet
    RibbonType type = RibbonType::empty;
    int code = 0;  // a BarcodeEncodingType or QrcodeEncodingType value; not read for text
    int tagretRibbonTag = -1;
};
