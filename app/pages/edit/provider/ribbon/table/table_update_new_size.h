#pragma once
// The table panel's size refresh after a structural edit: the frame takes the grid's size, turned
// as the frame is, without the grid being scaled to that frame again.
class EditTableRibbonViewModel;
class RibbonLocaltionViewModel;

void tableUpdateNewSize(RibbonLocaltionViewModel& frame, EditTableRibbonViewModel& table);
