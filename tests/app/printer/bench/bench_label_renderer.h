#pragma once
// A stand-in label renderer for the print-road benchmark: draws the text, serial-number,
// barcode and QR elements of a stored label straight from their models at 203 dpi. The
// program's own element renderers replace it once they exist.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "printer/label_renderer.h"

#include <QList>

class BenchLabelRenderer : public LabelRenderer {
public:
    explicit BenchLabelRenderer(const TemplateModel& label);

    QImage renderLabel(int serialIndex, int dataRow) override;
    QImage renderPlain() override { return renderLabel(0, 0); }
    QImage renderCover() override { return renderLabel(0, 0); }

    bool numbered() const;

private:
    TemplateModel m_label;
    QList<RibbonModel> m_elements;
};

// A 50 × 30 mm label holding a text, a Code 128, a QR code and a serial number.
TemplateModel benchSampleLabel();
