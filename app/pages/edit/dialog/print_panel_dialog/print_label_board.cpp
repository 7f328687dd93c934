/*
 * Builds a working set of models from one label and turns it into pictures: a preview, a cover, or
 * a print picture with one pixel per printer dot. The constructor links document, element list,
 * zoom and off-screen board. showLabel then changes the elements' content, and the captures draw
 * whatever content was set last. The print renderers first ask the drawn elements whether they can
 * show that content and keep the answer in m_refusal; a non-empty answer gives a null picture.
 * Printer dots must be set before rendering, since they decide both the picture size and which
 * codes count as too small.
 */
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include "l10n/localize.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/widget/ribbon/edit_text_fit_ribbon_widget.h"

#include <algorithm>
#include <cmath>

PrintLabelBoard::PrintLabelBoard(const TemplateModel& label, FillRow fillRow, const std::optional<ExcelRibbonModel>& source)
    : m_fillRow(std::move(fillRow))
    , m_document(std::make_shared<EditTemplateViewModel>(label))
{
    // The label starts at the board's origin, so frames in dots are label positions.
    m_document->updateAppointedLT(0, 0);

    // The preview flag is set here because the list becomes const once it is moved into the key
    // below.
    QList<EditRibbonBaseModel> wrappers = decodeLabelWrappers(label.ribbonData);
    for (EditRibbonBaseModel& wrapper : wrappers)
        wrapper.isPreview = true;
    // Stable, so elements with equal positions keep their stored order: positions 2, 1, 1 become
    // the first 1, the second 1, then 2.
    std::stable_sort(wrappers.begin(), wrappers.end(),
                     [](const EditRibbonBaseModel& a, const EditRibbonBaseModel& b) { return a.position < b.position; });
    m_elements = std::make_shared<EditAllRibbon>(EditAllRibbonKey{
        label.localUUID, std::make_shared<const QList<EditRibbonBaseModel>>(std::move(wrappers)), m_document->getLabelBgRect(),
        label.bgColorImgStr});
    // The getter holds the document weakly, so the element list does not keep it alive; after the
    // document is gone the getter returns null.
    std::weak_ptr<EditTemplateViewModel> weakDocument = m_document;
    m_elements->templateViewModelGetter = [weakDocument] { return weakDocument.lock(); };
    if (source)
        EditAllRibbonExcel::updateExcelSheets(*m_elements, *source);

    // A zoom of its own, so the panel never shares the editor's.
    m_zoomKey = {RecordSupport::newUUID(), m_document->getLabelScaleZoomInBoard().scale};
    m_zoom = editorBoardZoomProvider().read(m_zoomKey);

    LabelBoard::Args args;
    args.isPreview = true;
    m_board = std::make_unique<LabelBoard>(m_document, m_zoom, std::move(args));
    QList<std::shared_ptr<const LabelBoardElement>> drawn;
    // Each view is built against the document before its text frame is fitted. The same element
    // objects go into both lists: the board draws them, while m_drawn keeps their concrete type
    // for contentError and setPrintDotsPerUnit.
    for (const auto& view : m_elements->getLastState()) {
        view->build(m_document.get());
        // The panel draws at once: text frames take their text's size before the first picture.
        fitTextFrameNow(*view);
        auto element = std::make_shared<RibbonBoardElement>(view);
        m_drawn.append(element);
        drawn.append(element);
    }
    m_board->setElements(std::move(drawn));
    m_printDots = PrintDots::of(m_document->getLabelSizeMM(), kBoardDpi);
}

PrintLabelBoard::~PrintLabelBoard()
{
    // The board goes first because it was built on the document and zoom that are given up after
    // it. The zoom entry is removed by the key made in the constructor; without that, each closed
    // panel would leave one behind in the provider.
    m_board.reset();
    m_elements->dispose();
    m_document->updateAppointedLT();
    m_document->dispose();
    editorBoardZoomProvider().remove(m_zoomKey);
}

void PrintLabelBoard::fitTo(const QSizeF& area)
{
    EditorBoardEX::fitZoom(*m_document, *m_zoom, area);
}

void PrintLabelBoard::showLabel(int serialIndex, int dataRow)
{
    // With no fill function the data row is ignored and only the serial index takes effect.
    if (m_fillRow)
        m_fillRow(*m_elements, dataRow);
    m_elements->indexSerial(serialIndex);
    m_board->update();
}

QImage PrintLabelBoard::preview(double pixelRatio) const
{
    return m_board->capture(pixelRatio, LabelBoardPainter::Mode::Preview, true);
}

QString PrintLabelBoard::refusal() const
{
    // Stops at the first failing element in drawing order, so a second faulty element is reported
    // only once the first can be drawn.
    for (const auto& element : m_drawn) {
        const QString why = element->contentError();
        if (why.isEmpty())
            continue;
        const EditRibbonBaseWidget& view = *element->view();
        const RibbonModel model = view.ribbonViewModel->getLastState();
        // The kind as the add bar names it, the code's symbology, and the content it shows.
        QString name = keyLookup(RibbonEnum::text(view.typeEnum()));
        // A stored symbology value that matches no enum entry adds nothing, and the name stays the
        // bare kind.
        if (const auto* barcode = std::get_if<BarcodeRibbonModel>(&model))
            if (const auto s = RibbonEnum::fromValue<BarcodeEncodingType>(barcode->encondingType))
                name += QLatin1Char(' ') + RibbonEnum::text(*s);
        if (const auto* qr = std::get_if<QrRibbonModel>(&model))
            if (const auto s = RibbonEnum::fromValue<QrcodeEncodingType>(qr->encodingType))
                name += QLatin1Char(' ') + RibbonEnum::text(*s);
        // The check is made at compile time for each model type: those with a content member
        // return it, the others an empty string, which leaves out the quoted part.
        const QString content = std::visit(
            [](const auto& r) {
                if constexpr (requires { r.content; })
                    return QString(r.content);
                return QString();
            },
            model);
        if (!content.isEmpty())
            name += QStringLiteral(" \u201C") + content + QStringLiteral("\u201D");
        return name + QStringLiteral(": ") + why;
    }
    return {};
}

QImage PrintLabelBoard::capturePlain() const
{
    // One picture pixel per printer dot.
    return m_board->capture(m_printDots.dots, LabelBoardPainter::Mode::Preview, false);
}

QImage PrintLabelBoard::renderLabel(int serialIndex, int dataRow)
{
    // The row and index must be set before refusal() runs, because it judges the content the
    // elements hold at that moment. A label that can be drawn also clears the refusal of the one
    // before.
    showLabel(serialIndex, dataRow);
    m_refusal = refusal();
    return m_refusal.isEmpty() ? capturePlain() : QImage();
}

bool PrintLabelBoard::hasSerial() const
{
    const auto views = m_elements->getLastState();
    return std::any_of(views.begin(), views.end(), [](const auto& view) { return view->typeEnum() == RibbonType::serial; });
}

void PrintLabelBoard::setDotsPerInch(double dpi)
{
    // Zero, negative, infinite or NaN resolutions fall back to the board's own.
    setPrintDots(PrintDots::of(m_document->getLabelSizeMM(), std::isfinite(dpi) && dpi > 0 ? dpi : kBoardDpi));
}

void PrintLabelBoard::setPrintDots(const PrintDots& dots)
{
    m_printDots = dots;
    // A printer with twice the board's resolution gives 2, so an element may count two printer
    // dots per board unit. Null dots give 1, the board's own grid.
    m_printRatio = dots.isNull() ? 1 : dots.dpi / kBoardDpi;
    // A code too small for the board's dots may still fit the finer dots of this printer.
    for (const auto& element : m_drawn)
        element->setPrintDotsPerUnit(m_printRatio);
    m_board->update();
}

QImage PrintLabelBoard::renderPlain()
{
    // Unlike renderLabel this sets no row or index; it draws the elements as they stand.
    m_refusal = refusal();
    return m_refusal.isEmpty() ? capturePlain() : QImage();
}

QImage PrintLabelBoard::renderCover()
{
    // Drawn at ratio 1 with the background and without asking for a refusal, so m_refusal stays
    // untouched.
    return m_board->capture(1, LabelBoardPainter::Mode::Preview, true);
}
