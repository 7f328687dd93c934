#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/element_refit.h"
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"

template <class Holder>
void EditTextFitRibbonWidget<Holder>::updateContent(const RibbonModel& model)
{
    if (!acceptsRecord(model))
        return;
    EditRibbonBaseWidget::updateContent(model);
    if (Holder* holder = textViewModel())
        holder->assignLocationProvider(locationProvider);
    // Undo and redo wait the panel's delay for an arc text's bounds.
    refit(50);
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::refit(qint64 delayMs)
{
    Holder* holder = textViewModel();
    if (!holder) {
        llog().w(QStringLiteral("refit without the view model of its kind, tag ") + QString::number(tag()));
        return;
    }
    ElementRefit::updateSizeAfterChangeContent(*holder, locationProvider, delayMs);
}

template class EditTextFitRibbonWidget<EditTextRibbonViewModel>;
template class EditTextFitRibbonWidget<EditSerialRibbonViewModel>;
template class EditTextFitRibbonWidget<EditTimeRibbonViewModel>;
