#pragma once
// The page and the picture turn of a label in print: the page follows the printer's feed
// direction, so the turned picture always fits its page.
#include "common/tool/pdf_page_format.h"
#include "pages/edit/models/base/template_model.h"

#include <QImage>

#include <optional>

namespace PrintPageFormat {

// Rotation 90 and 270 (and any unknown value): width × height; 0 and 180: height × width.
PdfPageFormat getPdfPageFormat(const TemplateModel& model);

// Degrees clockwise that turn a captured label to the feed direction: 90 → 0, 0 → 90,
// 180 → 270 (a quarter counter-clockwise), 270 → 180; nothing for any other rotation.
std::optional<int> turnDegrees(qint64 rotation);

// The captured label mirrored when asked, then turned; nothing for an unknown rotation.
std::optional<QImage> turnForPrint(const QImage& captured, qint64 rotation, bool mirror);

} // namespace PrintPageFormat
