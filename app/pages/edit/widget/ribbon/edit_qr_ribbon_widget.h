#pragma once
// The canvas view of a two-dimensional code element.
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <QSizeF>

#include <optional>

class EditQrRibbonWidget : public EditRibbonBaseWidget {
public:
    explicit EditQrRibbonWidget(EditRibbonViewArgs args);

    // The element's view model; null when no view model of the kind is registered.
    EditQrRibbonViewModel* qrViewModel() const { return dynamic_cast<EditQrRibbonViewModel*>(ribbonViewModel.get()); }

    // A restored PDF417 code takes the width and picture its restored content needs.
    void updateContent(const RibbonModel& model) override;

    // The frame keeps its height and takes the width a PDF417 symbol of `content` (the
    // element's own content when none) needs, and the picture is drawn again.
    void remake417(const std::optional<QString>& content = std::nullopt, bool growToPrint = false);
    // The printed size of a PDF417 content in millimetres; zero beyond the size rule.
    static QSizeF calculator417Size(const QString& content);

    QString drawnContent;
    int drawnEncodingType = 1;

protected:
    bool restoreUpdatesSummary() const override { return false; }
};
