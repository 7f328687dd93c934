#pragma once
// The current spreadsheet data row of a label: two fixed values (1 and 0) and the row, from 1.
struct ExcelRowIndexModel {
    int first = 1;
    int second = 0;
    int row = 1;

    bool operator==(const ExcelRowIndexModel&) const = default;
};
