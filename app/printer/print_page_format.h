#pragma once
// The page and the picture turn of a label in print: the page follows the printer's feed
// direction, so the turned picture always fits its page.
#include "common/tool/pdf_page_format.h"
#include "pages/edit/models/base/template_model.h"

#include <QByteArray>

#include <optional>

namespace PrintPageFormat {

// Rotation 90 and 270 (and any unknown value): width × height; 0 and 180: height × width.
PdfPageFormat getPdfPageFormat(const TemplateModel& model);

// Degrees clockwise that turn a captured label to the feed direction: 90 → 0, 0 → 90,
// 180 → 270 (a quarter counter-clockwise), 270 → 180; nothing for any other rotation.
std::optional<int> turnDegrees(qint64 rotation);

// The captured label's PNG mirrored when asked, then turned by ImageTool::rotateImage, as PNG;
// nothing for an unknown rotation or bytes that are no picture.
std::optional<QByteArray> turnForPrint(const QByteArray& capturedPng, qint64 rotation, bool mirror);

} // namespace PrintPageFormat
