#pragma once
// The unit in which sizes are shown to the user; this program always shows millimetres.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

enum class MeasurementUnitsEnum { mm = 0, inch = 1 };

// The text shown after a size ("mm", "inch").
QString unitText(MeasurementUnitsEnum unit);

class MeasurementUnits : public state::Holder<MeasurementUnitsEnum> {
public:
    bool isInch() { return state() == MeasurementUnitsEnum::inch; }

protected:
    MeasurementUnitsEnum build() override { return MeasurementUnitsEnum::mm; }
};

// Lives for the whole run.
state::Single<MeasurementUnits>& measurementUnitsProvider();
