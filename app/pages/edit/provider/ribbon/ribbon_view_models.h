#pragma once
// Hands the element view registry the view model of every kind built here.
namespace RibbonViewModels {

// Text, date and time, serial number, barcode, two-dimensional code, picture, frame, clip art,
// line, shape, table and the spreadsheet element; calling it again changes nothing.
void registerAll();

} // namespace RibbonViewModels
