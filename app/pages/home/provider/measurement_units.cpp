/*
 * Gives a unit its display text and hands out the shared holder of the unit. Anything but inch
 * reads as "mm".
 */
#include "pages/home/provider/measurement_units.h"

QString unitText(MeasurementUnitsEnum unit)
{
    return unit == MeasurementUnitsEnum::inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

state::Single<MeasurementUnits>& measurementUnitsProvider()
{
    static state::Single<MeasurementUnits> provider([] { return std::make_shared<MeasurementUnits>(); },
                                                    state::Lifetime::KeepAlive);
    return provider;
}
