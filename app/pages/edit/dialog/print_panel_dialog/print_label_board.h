#pragma once
// The print panel's private copy of a label: a document holder, an element list and a zoom of
// its own over the decoded elements, drawn on an off-screen label board in preview mode. Showing
// or rendering a label number changes only this copy, never the editor's elements.
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "printer/label_renderer.h"

#include <functional>
#include <memory>
#include <optional>

class RibbonBoardElement;

class PrintLabelBoard : public LabelRenderer {
public:
    // Fills the spreadsheet-bound elements of the list from data row `row` of the data source.
    using FillRow = std::function<void(EditAllRibbon& list, int row)>;

    // `fillRow` unset: nothing is bound, rows change nothing. The label's spreadsheet element
    // takes the parsed sheets of `source` (its stored form carries none).
    explicit PrintLabelBoard(const TemplateModel& label, FillRow fillRow = {},
                             const std::optional<ExcelRibbonModel>& source = std::nullopt);
    ~PrintLabelBoard() override;
    PrintLabelBoard(const PrintLabelBoard&) = delete;
    PrintLabelBoard& operator=(const PrintLabelBoard&) = delete;

    const std::shared_ptr<EditTemplateViewModel>& document() const { return m_document; }
    const std::shared_ptr<EditAllRibbon>& elements() const { return m_elements; }
    LabelBoard& board() const { return *m_board; }
    bool hasExcel() { return m_elements->hasExcel(); }
    bool hasSerialOrExcel() { return m_elements->hasSerialOrExcel(); }
    bool hasSerial() const;

    // The zoom becomes the fit of the label in the area the board is shown in.
    void fitTo(const QSizeF& area);
    // Gives every serial-number element the print index and fills the bound elements from the row.
    void showLabel(int serialIndex, int dataRow);
    // The label with its background as the preview shows it.
    QImage preview(double pixelRatio) const;

    // Pictures are made at exactly these dots, one pixel per printer dot, and codes must fit the
    // printer's dots (never coarser than the board's).
    void setPrintDots(const PrintDots& dots) override;
    // The label's millimetres at a printer's resolution (the queue the panel prints to).
    void setDotsPerInch(double dpi);
    const PrintDots& printDots() const { return m_printDots; }
    // A null picture when an element cannot draw its content (a code its symbology refuses, or
    // too small a box for one dot per module): the road reports that label instead of printing
    // its error mark. A label without numbered elements is refused the same way.
    QImage renderLabel(int serialIndex, int dataRow) override;
    QImage renderPlain() override;
    QImage renderCover() override;
    // The kind, content and reason of the element the last picture was refused for.
    QString lastRefusal() const override { return m_refusal; }

private:
    // The first element that cannot draw its content, described; empty when all can.
    QString refusal() const;
    QImage capturePlain() const;

    FillRow m_fillRow;
    std::shared_ptr<EditTemplateViewModel> m_document;
    std::shared_ptr<EditAllRibbon> m_elements;
    EditorBoardZoomKey m_zoomKey;
    std::shared_ptr<EditorBoardZoom> m_zoom;
    std::unique_ptr<LabelBoard> m_board;
    QList<std::shared_ptr<RibbonBoardElement>> m_drawn;
    PrintDots m_printDots;    // of the label at the board's resolution until a printer's is set
    double m_printRatio = 1;  // printer dots per board dot
    QString m_refusal;
};
