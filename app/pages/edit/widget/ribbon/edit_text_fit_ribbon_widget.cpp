#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/element_refit.h"
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"

template <class Holder>
void EditTextFitRibbonWidget<Holder>::updateContent(const RibbonModel& model)
{
    if (!acceptsRecord(model))
        return;
    EditRibbonBaseWidget::updateContent(model);
    Holder* holder = textViewModel();
    if (holder)
        holder->assignLocationProvider(locationProvider);
    // The restored frame is turned as the board draws it. Horizontal text is fitted as its frame
    // binding fits it, along the text's own width, at once.
    if (holder && holder->lastState().textDir == 0)
        fitToText();
    else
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

template <class Holder>
void EditTextFitRibbonWidget<Holder>::onBuilt()
{
    // The timers belong to the view: a view gone before they fire cancels them.
    m_bindTimer.startOnce(kBindDelayMs, [this] { bindFrame(); });
    if (isStartupScheduled)
        return;
    isStartupScheduled = true;
    m_arcBoundsTimer.startOnce(kArcBoundsDelayMs, [this] { storeArcBounds(); });
    m_firstFitTimer.startOnce(kFirstFitDelayMs, [this] { fitToText(); });
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::fitNow()
{
    m_bindTimer.cancel();
    m_arcBoundsTimer.cancel();
    m_firstFitTimer.cancel();
    isStartupScheduled = true;
    bindFrame();
    storeArcBounds();
    fitToText();
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::fitArcNow()
{
    Holder* holder = textViewModel();
    if (!holder || !locationProvider || holder->lastState().textDir != 2)
        return;
    storeArcBounds();
    if (!locationProvider->arcTextRect.isEmpty())
        locationProvider->updateSize(
            ElementRefit::arcTextSize(locationProvider->getLastState(), locationProvider->arcTextRect));
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::bindFrame()
{
    Holder* holder = textViewModel();
    if (!holder || !locationProvider)
        return;
    holder->setLocationProvider(locationProvider);
    // The holder's record, not the one the view was made from, which is stale after an edit.
    ribbonCombinedProvider->updateRibbonModel(holder->getLastState());
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::storeArcBounds()
{
    Holder* holder = textViewModel();
    if (!holder || !locationProvider)
        return;
    const auto m = holder->lastState();
    if (m.textDir != 2)
        return;
    const EditRibbonLocationModel f = locationProvider->getLastState();
    const CircularTextModel arc{holder->measuredText(), holder->getTextStyle(), m.angel, m.isUnderline, m.isStrikethrough};
    const QRectF bounds = CircularTextLayout::getTextRect(QSizeF(f.width, f.height), arc);
    // An empty arc text keeps the bounds it had.
    if (!bounds.isEmpty())
        locationProvider->arcTextRect = bounds;
}

template <class Holder>
void EditTextFitRibbonWidget<Holder>::fitToText()
{
    Holder* holder = textViewModel();
    if (!holder || !locationProvider)
        return;
    if (!holder->locationProvider())
        holder->assignLocationProvider(locationProvider);
    // The frame's box: the record's size is in millimetres, and checkWH fits board units.
    const EditRibbonLocationModel f = locationProvider->getLastState();
    holder->checkWH(f.width, f.height, f.rotation);
}

template class EditTextFitRibbonWidget<EditTextRibbonViewModel>;
template class EditTextFitRibbonWidget<EditSerialRibbonViewModel>;
template class EditTextFitRibbonWidget<EditTimeRibbonViewModel>;

void fitTextFrameNow(EditRibbonBaseWidget& view)
{
    if (auto* text = dynamic_cast<EditTextFitRibbonWidget<EditTextRibbonViewModel>*>(&view))
        text->fitNow();
    else if (auto* serial = dynamic_cast<EditTextFitRibbonWidget<EditSerialRibbonViewModel>*>(&view))
        serial->fitNow();
    else if (auto* time = dynamic_cast<EditTextFitRibbonWidget<EditTimeRibbonViewModel>*>(&view))
        time->fitNow();
}
