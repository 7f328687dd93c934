#pragma once
// Keeping an element's frame in step with its content after an edit: text, date-time and
// serial-number elements measured again, an arc text taking its arc box, a PDF417 code taking
// the width its content needs, a code growing to a frame it prints in, and a local file for a
// picture element's web picture.
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "pages/edit/provider/ribbon/picture/edit_image_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/provider/ribbon/text/ribbon_text_view_model.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

namespace ElementRefit {

// Horizontal text: the side across the text takes its height at the frame's side along it
// (the width, or the height when turned), at once.
// Vertical text: fitted again a frame later. Arc text: after delayMs the frame takes the size
// of its arc-text bounds (turned with it), unless they were never measured. Text views wait 50 ms (200 after an in-place edit); serial-number and
// date-time views always 50.
template <class Model>
void updateSizeAfterChangeContent(RibbonTextViewModel<Model>& holder, const std::shared_ptr<RibbonLocaltionViewModel>& frame,
                                  qint64 delayMs = 50);

// The frame takes the rectangle its location view laid out last (for arc text, the arc box).
void updateCirculRect(RibbonLocaltionViewModel& frame, const QRectF& laidOutRect);
// The size an arc text's measured bounds take on the board: width and height exchanged when the
// frame is turned other than 0 or 180 degrees.
QSizeF arcTextSize(const EditRibbonLocationModel& frame, const QRectF& arcBounds);
// Where an arc text is laid out: its bounds at that size, centred on the frame's centre.
QRectF arcTextFrame(const EditRibbonLocationModel& frame, const QRectF& arcBounds);

// The printed PDF417 size of a content, millimetres; the zero size beyond 90 rows.
QSizeF calculator417Size(const QString& content);

// The frame keeps its height and takes the width the content needs (a code on its side: along
// its own sides), moving back inside the label when that width takes it past the label's edge,
// and the picture is drawn again at that size. Content beyond the size rule keeps the frame as it is, so the element
// stays drawable, and the code is marked invalid. With `growToPrint` (a code just made PDF417)
// the frame then grows, in its proportions, until the code prints in it.
void remake417(EditQrRibbonViewModel& holder, RibbonLocaltionViewModel& frame,
               const std::optional<QString>& content = std::nullopt, bool growToPrint = false);

// A code its frame cannot hold at one printer dot a module grows from its top-left corner to
// the smallest frame that holds it (scaled as a whole with `keepAspect`); a turned frame grows
// along the code's own sides. Content the code refuses keeps the frame, and so does a code
// whose grown frame would pass the label's edge.
void growCodeToFit(RibbonLocaltionViewModel& frame, const CodeGrid::Symbol& symbol, bool keepAspect = false);

// A local file for the element's picture: a local source as it is, a web picture fetched into
// the cache folder (see ImageFetch). A failure leaves the element as it is.
void downImage(EditImageRibbonViewModel& holder, std::function<void(const ImageFetch::Fetched&)> done);

} // namespace ElementRefit
