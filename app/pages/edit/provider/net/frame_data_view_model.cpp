/*
 * Provides a kept-alive FrameDataViewModel for a catalogue key; the key itself is not passed to
 * the view model.
 */
#include "pages/edit/provider/net/frame_data_view_model.h"

state::Family<CatalogueKey, FrameDataViewModel, CatalogueKeyHash>& frameDataViewModelProvider()
{
    static state::Family<CatalogueKey, FrameDataViewModel, CatalogueKeyHash> family(
        [](const CatalogueKey&) { return std::make_shared<FrameDataViewModel>(); }, state::Lifetime::KeepAlive);
    return family;
}
