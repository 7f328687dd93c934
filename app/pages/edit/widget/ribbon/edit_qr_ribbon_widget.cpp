/*
 * Adds PDF417 refitting to the base view: restoring a record first updates the element holder,
 * then remakes the picture and frame from it.
 */
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/element_refit.h"

EditQrRibbonWidget::EditQrRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditQrRibbonWidget::updateContent(const RibbonModel& model)
{
    // The base makes this check too, but its return would not stop the refit below from running
    // for a refused record.
    if (!acceptsRecord(model))
        return;
    EditRibbonBaseWidget::updateContent(model);
    // Asked after the update, so the restored symbology decides.
    if (EditQrRibbonViewModel* holder = qrViewModel(); holder && holder->symbology() == QrcodeEncodingType::pdf417)
        remake417();
}

void EditQrRibbonWidget::remake417(const std::optional<QString>& content, bool growToPrint)
{
    EditQrRibbonViewModel* holder = qrViewModel();
    if (!holder) {
        llog().w(QStringLiteral("PDF417 remade without the view model of its kind, tag ") + QString::number(tag()));
        return;
    }
    ElementRefit::remake417(*holder, *locationProvider, content, growToPrint);
}

QSizeF EditQrRibbonWidget::calculator417Size(const QString& content)
{
    return ElementRefit::calculator417Size(content);
}
