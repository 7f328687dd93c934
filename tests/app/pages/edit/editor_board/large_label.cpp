/*
 * Builds big labels as test data and opens one of them on a live board. The template builders lay
 * their elements out on a shared grid, or in one pile, and turn the list into the label's JSON, so
 * a label is opened from the form in which it is stored. LargeLabel adds such a template to the
 * application's shared workspace, shows a window on the resulting model and undoes both when it is
 * destroyed. Time passes only through its fake clock, which it moves on after opening and after
 * closing.
 */
#include "editor_board/large_label.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The cells of a grid of `count` over a label, row by row, as wide as they are high near enough.
struct Grid {
    // For 1000 elements on 150 × 100 mm the root of 1500 is 38.7, so there are 39 columns; (1000 +
    // 38) / 39 gives 26 rows, and 1014 cells hold them all. The lower bound of 1 keeps a count of
    // 0 from dividing by zero. The height must be above zero.
    Grid(int count, double widthMM, double heightMM)
        : columns(std::max(1, int(std::ceil(std::sqrt(count * widthMM / heightMM)))))
        , rows(std::max(1, (count + columns - 1) / columns))
        , cellW(widthMM / columns)
        , cellH(heightMM / rows)
    {
    }
    double x(int i) const { return (i % columns) * cellW; }
    double y(int i) const { return (i / columns) * cellH; }

    // The order of these fields matters: members are initialised as declared, rows is worked out
    // from columns, and the cell sizes from both.
    int columns;
    int rows;
    double cellW;
    double cellH;
};

TemplateModel withElements(double widthMM, double heightMM, QList<EditRibbonBaseModel> elements)
{
    TemplateModel d = makeTemplateModel(QStringLiteral("large"));
    d.width = widthMM;
    d.height = heightMM;
    d.rotation = 0;
    d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
    return d;
}

// The record placed in a cell, 70 % of its size.
template <class Model>
Model inCell(Model m, const Grid& grid, int i)
{
    // Works on a copy and returns the caller's own record type, so fields of that kind can still
    // be set afterwards. The free 30 % keeps neighbours from touching.
    m.x = grid.x(i);
    m.y = grid.y(i);
    m.width = grid.cellW * 0.7;
    m.height = grid.cellH * 0.7;
    return m;
}

} // namespace

TemplateModel largeTemplate(int count, double widthMM, double heightMM)
{
    const Grid grid(count, widthMM, heightMM);
    auto& t = ribbonTransformTool();
    QList<EditRibbonBaseModel> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The arguments fill %1 to %4 in the order of the calls, so x, y, width and height must
        // stay in this sequence.
        elements.append(t.makeBaseModel(
            QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":0,"shape":5,"isLock":false})")
                .arg(grid.x(i))
                .arg(grid.y(i))
                .arg(grid.cellW * 0.7)
                .arg(grid.cellH * 0.7),
            9));
    }
    return withElements(widthMM, heightMM, std::move(elements));
}

TemplateModel stackedTextsTemplate(int count)
{
    QList<EditRibbonBaseModel> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A plain record is used here, without inCell, so every text keeps the same default frame
        // and they lie on top of each other.
        TextRibbonModel text;
        text.content = QStringLiteral("T%1").arg(i);
        elements.append(ribbonTransformTool().getRibbonBaseModel(text));
        elements.back().position = i;
    }
    return withElements(50, 30, std::move(elements));
}

TemplateModel textGridTemplate(int count, double widthMM, double heightMM)
{
    const Grid grid(count, widthMM, heightMM);
    QList<EditRibbonBaseModel> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i) {
        TextRibbonModel text = inCell(makeTextModel(), grid, i);
        text.content = QStringLiteral("T%1").arg(i);
        text.fontSize = 1;
        elements.append(ribbonTransformTool().getRibbonBaseModel(text));
        elements.back().position = i;
    }
    return withElements(widthMM, heightMM, std::move(elements));
}

TemplateModel mixedTemplate(int count, const QStringList& pictures, double widthMM, double heightMM)
{
    const Grid grid(count, widthMM, heightMM);
    QList<EditRibbonBaseModel> elements;
    elements.reserve(count);
    auto& t = ribbonTransformTool();
    for (int i = 0; i < count; ++i) {
        RibbonModel m;
        // The table takes the first cell only; 10, 20 and so on fall through to the texts. Of 100
        // elements, 1 is a table, 39 are texts, 20 are shapes, and barcodes, QR codes, lines and
        // pictures have 10 each.
        if (i == 0) {
            m = inCell(makeTabelModel(), grid, i);
        } else {
            switch (i % 10) {
            case 4: {
                BarcodeRibbonModel code = inCell(makeBarcodeModel(), grid, i);
                // Padded to six digits, so 14 becomes QV000014 and the barcodes have equally long
                // contents up to 999999.
                code.content = QStringLiteral("QV%1").arg(i, 6, 10, QLatin1Char('0'));
                m = code;
                break;
            }
            case 5: {
                QrRibbonModel code = inCell(makeQrModel(), grid, i);
                code.content = QStringLiteral("https://example.invalid/item/%1").arg(i);
                m = code;
                break;
            }
            case 6:
                m = inCell(makeShapeModel(), grid, i);
                break;
            case 7: {
                ShapeRibbonModel shape = inCell(makeShapeModel(), grid, i);
                shape.shape = int(ShapeOption::roundedRectangle);
                m = shape;
                break;
            }
            case 8:
                m = inCell(makeLineModel(), grid, i);
                break;
            case 9: {
                ImageRibbonModel image = inCell(makeImageModel(), grid, i);
                // i / 10 numbers the pictures 0, 1, 2 for elements 9, 19, 29, and the remainder
                // starts the files over. An empty list must be caught first, as the remainder by
                // zero is undefined.
                image.imageSrc = pictures.isEmpty() ? QString() : pictures.at((i / 10) % pictures.size());
                m = image;
                break;
            }
            default: {
                TextRibbonModel text = inCell(makeTextModel(), grid, i);
                text.content = QStringLiteral("Item %1").arg(i);
                text.fontSize = 1;
                m = text;
                break;
            }
            }
        }
        elements.append(t.getRibbonBaseModel(m));
        elements.back().position = i;
    }
    return withElements(widthMM, heightMM, std::move(elements));
}

LargeLabel::LargeLabel(int count, double widthMM, double heightMM, const Host& host)
    : tabs(*editAllEditorBoardViewModelProvider().read())
{
    // These hooks sit on an object shared with other users of the provider, which is why the
    // destructor clears them.
    tabs.homeSize = [] { return QSizeF(1600, 1000); };
    tabs.showHome = [](bool) {};
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    tabs.addEditorModel(largeTemplate(count, widthMM, heightMM));
    clock.advance(1000);
    model = tabs.boards().back();
    if (host) {
        window = host(model);
        // findChild looks below the window and not at the window itself, so a host has to return a
        // widget that contains the board. Otherwise the pointer is null.
        board = window->findChild<EditorBoard*>();
    } else {
        // The window owns the board; the plain pointer is taken before ownership moves and is
        // valid only as long as the window.
        auto alone = std::make_unique<EditorBoard>(model);
        board = alone.get();
        window = std::move(alone);
    }
    window->resize(1600, 1000);
    window->show();
    QCoreApplication::processEvents();
}

LargeLabel::~LargeLabel()
{
    // The widgets go before their tab is closed, while the shared model is still held here to
    // supply the tab's id. The hooks are dropped after the closing, and the last two lines let
    // remaining timed and queued work run before the next test.
    board = nullptr;
    window.reset();
    tabs.closeEditoBoard(model->templateModel().localUUID);
    tabs.homeSize = {};
    tabs.showHome = {};
    homeEditorBoardSwitchViewModelProvider().reset();
    clock.advance(1000);
    QCoreApplication::processEvents();
}

void LargeLabel::select(int count)
{
    const EditRibbonViews views = list().getLastState();
    EditRibbonViews chosen;
    // With 1000 views and a count of 300 the step is 3; the size check in the loop then stops at
    // 300, where the step alone would give 334. A count above the number of views selects them
    // all, and a count of 0 selects none without dividing by zero.
    const int step = std::max<int>(1, int(views.size()) / std::max(count, 1));
    for (int i = 0; i < views.size() && chosen.size() < count; i += step)
        chosen.append(views.at(i));
    list().updateTapRibbonUI(chosen);
}

EditRibbonViews LargeLabel::selectedViews() const
{
    return list().getAllRibbonWidget(model->tapRibbonProvider->getTapRibbosTags());
}
