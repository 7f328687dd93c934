#pragma once
// Which label folder a save is writing, kept on disk until the label's record follows, so that a
// save the program did not live to finish (killed, the power gone) is settled at the next start:
// its files are replaced whole, one after the other, and the record comes last, so a cut-off save
// can leave a `template.json` newer than the record.
#include "tool/file/whole_file.h"

#include <QString>

#include <optional>

class HiveManager;

namespace LabelSaveJournal {

// Records that the save of the label folder `folder` is under way. The refused write, or nothing.
std::optional<WholeFile::WriteError> write(const QString& journal, const QString& folder);
// The save has ended: its record stored, or its files put back.
void remove(const QString& journal);

// At start, before the library's folders are looked at: when a save was cut off, the record of
// its folder takes the label that folder's `template.json` holds, so that both say the same.
// True when a record was brought in line.
bool settleCutOff(HiveManager& db, const QString& journal, const QString& localRoot);

} // namespace LabelSaveJournal
