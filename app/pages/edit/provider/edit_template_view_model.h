#pragma once
// The document holder of one open label: the document being edited, how the label sits on the
// editor's board, and two position overrides of the label rectangle used by off-screen boards.
#include "common/extension/size_ex.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/get_effective_rect.h"
#include "shared/state/family.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class EditTemplateViewModel : public state::Holder<TemplateModel> {
public:
    explicit EditTemplateViewModel(TemplateModel key) : m_key(std::move(key)) {}

    TemplateModel getLastState() { return state(); }
    QString getLocalUUID() { return state().localUUID; }

    // Every document taken in, and every size, is kept within the label bounds.
    void updateModel(const TemplateModel& model);
    // 0 → 90 → 180 → 270 → 0, width and height exchanged.
    void updateRotation();
    void updatePrintRotation(qint64 rotation);
    void updataLabelSize(double widthMM, double heightMM);
    void updataDevice(const QString& device);
    void updatBgColorImgStr(const QString& bgColorImgStr);
    // Both overrides set at once, a missing one to -1 (none); nobody is told.
    void updateAppointedLT(double left = -1, double top = -1);
    double appointedLeft() const { return m_appointedLeft; }
    double appointedTop() const { return m_appointedTop; }

    QSizeF getLabelSize();
    QSizeF getLabelSizeMM();
    QSizeF getLabelBoradExpansionUISize();
    // The label rectangle centred on the board, moved to the overrides that are set.
    QRectF getLabelBgRect();
    // The zoom that fits the label into `editorSize`; scale 1 for a label without a usable size.
    SizeEX::ZoomResult getLabelScaleZoomInBoard(std::optional<QSizeF> editorSize = std::nullopt);
    // The printable area of the current document, found again when its size, turn, device or
    // that device's model in the printer catalogue changes; the holder stays subscribed to it.
    QRectF getEffectivePrintingRect();
    // A copy with a fresh localUUID, so that another holder gets a key of its own; with the
    // element list's text when given.
    TemplateModel getTemplateModel(const std::optional<QString>& ribbonData = std::nullopt);

protected:
    TemplateModel build() override;

private:
    template <class F>
    void change(F&& edit)
    {
        TemplateModel next = state();
        edit(next);
        setState(std::move(next));
    }

    TemplateModel m_key;
    double m_appointedLeft = -1;
    double m_appointedTop = -1;
    state::Subscription m_effectiveRect;
    // The printable area and the size, turn, device and printer model it was found for.
    struct Printable {
        TemplateModel label;
        std::optional<PrinterInfoModel> printer;
        QRectF area;
    };
    std::optional<Printable> m_printable;
};

using EditTemplateViewModelFamily = state::Family<TemplateModel, EditTemplateViewModel, TemplateModelHash>;
// Keyed by the document (value equality); kept until its tab closes or its creator removes it.
EditTemplateViewModelFamily& editTemplateViewModelProvider();
