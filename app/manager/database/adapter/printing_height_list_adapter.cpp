/*
 * Stores one row of a printer's height table as two reals, with 0 for a value that is absent or
 * null.
 */
#include "manager/database/adapter/printing_height_list_adapter.h"

#include "manager/database/adapter/record_fields.h"

PrintingHeightList PrintingHeightListAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const hive::RecordFields f = hive::RecordFields::read(reader, registry, "PrintingHeightList");
    // The braces fill members by position, so index 2 must stay first (labelHeight) and index 3
    // second (printHeight).
    return PrintingHeightList{f.real(2, 0), f.real(3, 0)};
}

void PrintingHeightListAdapter::writeRecord(hive::ByteWriter& writer, const PrintingHeightList& m,
                                            const hive::TypeRegistry&) const
{
    hive::RecordBodyWriter w(writer, 2);
    w.real(2, m.labelHeight);
    w.real(3, m.printHeight);
}
