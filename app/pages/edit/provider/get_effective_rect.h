#pragma once
// The printable area of a label: the part the printer model of its device can print on, in
// dots relative to the label's top-left corner; empty when the device has no printer model.
#include "pages/edit/models/base/template_model.h"
#include "pages/home/model/printer_info_model.h"
#include "shared/state/family.h"

#include <QRectF>

#include <optional>

// The area for a document and the model of its printer (none: the empty rectangle).
QRectF getEffectiveRect(const TemplateModel& document, const std::optional<PrinterInfoModel>& printer);

// One value per document, computed once from the catalogue as it is at that moment.
class GetEffectiveRect : public state::Holder<QRectF> {
public:
    explicit GetEffectiveRect(TemplateModel document) : m_document(std::move(document)) {}

protected:
    QRectF build() override;

private:
    TemplateModel m_document;
};

struct TemplateModelHash {
    size_t operator()(const TemplateModel& model) const { return qHash(model); }
};

using GetEffectiveRectFamily = state::Family<TemplateModel, GetEffectiveRect, TemplateModelHash>;
// A holder goes when nobody watches it.
GetEffectiveRectFamily& getEffectiveRectProvider();
