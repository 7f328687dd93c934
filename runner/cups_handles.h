#pragma once
// Owners of the CUPS objects the printing helpers hold, freed the way CUPS asks.
#include <cups/cups.h>

#include <memory>

namespace runner {

struct CupsDestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct CupsInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

using CupsDest = std::unique_ptr<cups_dest_t, CupsDestDeleter>;
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsInfoDeleter>;
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

} // namespace runner
