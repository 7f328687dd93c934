/*
 * Defines the shared record holder's longer methods outside the header, so a record type that
 * relies on them must be in the list of instantiations at the end, or linking fails. The methods
 * turn the typed state into the contract that callers use without knowing the kind.
 */
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

#include "common/log/llog.h"

template <class Model>
QString RibbonRecordViewModel<Model>::jsonModel(const EditRibbonLocationModel& frame)
{
    // The frame is merged into a copy made for the JSON; the held record is not changed.
    return ribbonModelToJsonText(ribbonModelWithFrame(lastState(), frame));
}

template <class Model>
void RibbonRecordViewModel<Model>::updateModel(const RibbonModel& model)
{
    if (const Model* own = std::get_if<Model>(&model)) {
        this->setState(*own);
        return;
    }
    llog().w(QStringLiteral("element view model: a record of another kind was ignored: ") + ribbonModelText(model));
}

template <class Model>
state::Subscription RibbonRecordViewModel<Model>::watchModel(std::function<void()> changed)
{
    // The watcher gets no record: it learns only that something changed and reads the state
    // itself.
    return this->watch([changed = std::move(changed)](const Model&) { changed(); });
}

template class RibbonRecordViewModel<TextRibbonModel>;
template class RibbonRecordViewModel<TimeRibbonModel>;
template class RibbonRecordViewModel<SerialRibbonModel>;
template class RibbonRecordViewModel<BarcodeRibbonModel>;
template class RibbonRecordViewModel<QrRibbonModel>;
template class RibbonRecordViewModel<ImageRibbonModel>;
template class RibbonRecordViewModel<FrameRibbonModel>;
template class RibbonRecordViewModel<ResourceRibbonModel>;
template class RibbonRecordViewModel<LineRibbonModel>;
template class RibbonRecordViewModel<ShapeRibbonModel>;
template class RibbonRecordViewModel<TableRibbonModel>;
