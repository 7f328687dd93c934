#pragma once
// The editor's exports of one label: the capture of the label rectangle (one picture pixel per
// printer dot at ratio 1), and the PNG, JPEG and PDF files written where the user chooses.
#include "pages/edit/label_export/save_file_dialog.h"
#include "pages/edit/provider/edit_template_view_model.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LabelExporter {
public:
    // The label rectangle of the board at `pixelRatio` picture pixels per board pixel, in
    // preview mode; a null picture when it cannot be drawn.
    using Render = std::function<QImage(double pixelRatio)>;
    using Callback = std::function<void()>;
    struct Hooks {
        Callback showLoading;
        Callback closeLoading;
        std::function<void(const QString& key)> toast;
    };
    struct Result {
        QString path;   // the file written; empty when nothing was
        QString error;  // why writing failed; empty on success or when nothing was asked
    };
    using Done = std::function<void(const Result&)>;

    LabelExporter(std::shared_ptr<EditTemplateViewModel> document, Render render, SaveFileDialog& dialog, Hooks hooks,
                  double cornerRadius);

    // After 500 ms: PNG of the label, corners rounded (transparent) and on `bgColor` when given.
    void widgetToImg(double pixelRatio, std::optional<QColor> bgColor, std::function<void(std::optional<QByteArray>)> done);
    void saveAsImage(bool isJpg, Callback afterCapture, Callback beforeCapture, Done done = {});
    void saveAsPDF(Callback afterCapture, Callback beforeCapture, Done done = {});
    // PDF bytes of one page of the label's exact size.
    void widgetToPDF(std::function<void(std::optional<QByteArray>)> done);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// The capture-flag callbacks: raise and lower the process-wide flag that hides the printable
// area while a board is captured.
LabelExporter::Callback raiseCaptureFlag();
LabelExporter::Callback lowerCaptureFlag();
