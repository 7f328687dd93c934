#include "pages/edit/provider/ribbon/element_refit.h"

#include "common/clock/clock.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/provider/ribbon/code/pdf417_refit.h"
#include "pages/edit/provider/ribbon/text/text_box_fit.h"
#include "tool/file/file_tool.h"
#include "tool/image/pdf417_size_calculator.h"

#include <algorithm>
#include <cmath>

namespace ElementRefit {

namespace {

// Turned a quarter or three quarters: the frame's width and height are the content's height and
// width.
bool isOnItsSide(const EditRibbonLocationModel& frame)
{
    const int degrees = ((int(std::lround(frame.rotation)) % 360) + 360) % 360;
    return degrees == 90 || degrees == 270;
}

// A frame that was inside the label and grew past its right or bottom edge moves back in, as far
// as the label's left or top edge: its size is the code's, its place the user's choice.
void keepInsideLabel(RibbonLocaltionViewModel& frame, const EditRibbonLocationModel& before)
{
    const QRectF label = frame.labelBgRectGetter ? frame.labelBgRectGetter() : QRectF();
    if (label.isEmpty())
        return;
    constexpr double kSlack = 1e-6;
    const EditRibbonLocationModel now = frame.getLastState();
    if (now.x + now.width > label.right() + kSlack && before.x + before.width <= label.right() + kSlack)
        frame.updateLeft(std::max(label.left(), label.right() - now.width));
    if (now.y + now.height > label.bottom() + kSlack && before.y + before.height <= label.bottom() + kSlack)
        frame.updateTop(std::max(label.top(), label.bottom() - now.height));
}

} // namespace

template <class Model>
void updateSizeAfterChangeContent(RibbonTextViewModel<Model>& holder, const std::shared_ptr<RibbonLocaltionViewModel>& frame,
                                  qint64 delayMs)
{
    if (!frame)
        return;
    const EditRibbonLocationModel now = frame->getLastState();
    switch (holder.lastState().textDir) {
    case 0: {
        // Measured along the text's own width, as the frame binding measures it: a turned
        // frame's width is the text's height, and measuring at it would wrap the text anew.
        const auto fit = TextBoxFit::horizontal([&holder](double maxWidth) { return holder.fitSize(maxWidth); },
                                                now.width, now.height, now.rotation);
        if (fit && fit->side == TextBoxFit::Side::width)
            frame->updateW(fit->value);
        else if (fit)
            frame->updateH(fit->value);
        break;
    }
    case 1:
        holder.fitVerticalSize(now.rotation);
        break;
    case 2: {
        std::weak_ptr<RibbonLocaltionViewModel> weak = frame;
        appClock().schedule(delayMs, [weak] {
            if (const auto f = weak.lock(); f && !f->disposed() && !f->arcTextRect.isEmpty())
                f->updateSize(arcTextSize(f->getLastState(), f->arcTextRect));
        });
        break;
    }
    default:
        break;
    }
}

template void updateSizeAfterChangeContent(RibbonTextViewModel<TextRibbonModel>&, const std::shared_ptr<RibbonLocaltionViewModel>&, qint64);
template void updateSizeAfterChangeContent(RibbonTextViewModel<TimeRibbonModel>&, const std::shared_ptr<RibbonLocaltionViewModel>&, qint64);
template void updateSizeAfterChangeContent(RibbonTextViewModel<SerialRibbonModel>&, const std::shared_ptr<RibbonLocaltionViewModel>&, qint64);

void updateCirculRect(RibbonLocaltionViewModel& frame, const QRectF& laidOutRect)
{
    frame.updateRect(laidOutRect);
}

QSizeF arcTextSize(const EditRibbonLocationModel& frame, const QRectF& arcBounds)
{
    QSizeF size = arcBounds.size();
    if (frame.rotation != 0 && frame.rotation != 180)
        size.transpose();
    return size;
}

QRectF arcTextFrame(const EditRibbonLocationModel& frame, const QRectF& arcBounds)
{
    const QSizeF size = arcTextSize(frame, arcBounds);
    const QPointF centre(frame.x + frame.width / 2, frame.y + frame.height / 2);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

QSizeF calculator417Size(const QString& content)
{
    return PDF417SizeCalculator::calculator417Size(content);
}

void remake417(EditQrRibbonViewModel& holder, RibbonLocaltionViewModel& frame, const std::optional<QString>& content,
               bool growToPrint)
{
    const QString text = content.value_or(holder.getContent());
    // A code on its side keeps its own height, which is then the frame's width, and takes its
    // width along the frame's height: it is laid out upright in the unturned box and turned.
    const bool turned = isOnItsSide(frame.getLastState());
    const EditRibbonLocationModel before = frame.getLastState();
    const double height = turned ? before.width : before.height;
    if (const auto width = Pdf417Refit::widthFor(text, height)) {
        if (turned)
            frame.updateH(*width);
        else
            frame.updateW(*width);
        keepInsideLabel(frame, before);
        // Kept in its proportions, as large as it must be to print.
        if (growToPrint && !text.isEmpty())
            growCodeToFit(frame, *CodeGrid::matrix(QrcodeEncodingType::pdf417, text), true);
    }
    const EditRibbonLocationModel now = frame.getLastState();
    const QSizeF own = turned ? QSizeF(now.height, now.width) : QSizeF(now.width, now.height);
    holder.make417Image(CodeGrid::clampedDots(own.width()), CodeGrid::clampedDots(own.height()));
}

void growCodeToFit(RibbonLocaltionViewModel& frame, const CodeGrid::Symbol& symbol, bool keepAspect)
{
    const EditRibbonLocationModel now = frame.getLastState();
    const bool turned = isOnItsSide(now);
    const QSizeF own = turned ? QSizeF(now.height, now.width) : QSizeF(now.width, now.height);
    const std::optional<QSizeF> grown = CodeGrid::fittingBox(symbol, own, keepAspect);
    if (!grown)
        return;
    const QSizeF size = turned ? grown->transposed() : *grown;
    // Never past the label's edge, or no farther than the frame already reaches: a code that
    // needs more room than the label gives keeps its frame and shows why it cannot be drawn.
    const QRectF label = frame.labelBgRectGetter ? frame.labelBgRectGetter() : QRectF();
    if (!label.isEmpty()) {
        constexpr double kSlack = 1e-6;
        const double right = std::max(label.right(), now.x + now.width);
        const double bottom = std::max(label.bottom(), now.y + now.height);
        if (now.x + size.width() > right + kSlack || now.y + size.height() > bottom + kSlack)
            return;
    }
    frame.updateSize(size);
}

void downImage(EditImageRibbonViewModel& holder, std::function<void(const ImageFetch::Fetched&)> done)
{
    ImageFetch::downImage(holder.lastState().imageSrc, fileTool().cacheDirectoryPath(), std::move(done));
}

} // namespace ElementRefit
