#include "editor_board/large_label.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"

#include <QCoreApplication>

#include <cmath>

TemplateModel largeTemplate(int count, double widthMM, double heightMM)
{
    TemplateModel d = makeTemplateModel(QStringLiteral("large"));
    d.width = widthMM;
    d.height = heightMM;
    d.rotation = 0;
    const int columns = std::max(1, int(std::ceil(std::sqrt(count * widthMM / heightMM))));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const double cellW = widthMM / columns;
    const double cellH = heightMM / rows;
    auto& t = ribbonTransformTool();
    QList<EditRibbonBaseModel> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = (i % columns) * cellW;
        const double y = (i / columns) * cellH;
        elements.append(t.makeBaseModel(
            QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":0,"shape":5,"isLock":false})")
                .arg(x)
                .arg(y)
                .arg(cellW * 0.7)
                .arg(cellH * 0.7),
            9));
    }
    d.ribbonData = t.getRibbonBaseModelToJson(elements);
    return d;
}

LargeLabel::LargeLabel(int count, double widthMM, double heightMM, const Host& host)
    : tabs(*editAllEditorBoardViewModelProvider().read())
{
    tabs.homeSize = [] { return QSizeF(1600, 1000); };
    tabs.showHome = [](bool) {};
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    tabs.addEditorModel(largeTemplate(count, widthMM, heightMM));
    clock.advance(1000);
    model = tabs.boards().back();
    if (host) {
        window = host(model);
        board = window->findChild<EditorBoard*>();
    } else {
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
    const int step = std::max<int>(1, int(views.size()) / std::max(count, 1));
    for (int i = 0; i < views.size() && chosen.size() < count; i += step)
        chosen.append(views.at(i));
    list().updateTapRibbonUI(chosen);
}

EditRibbonViews LargeLabel::selectedViews() const
{
    return list().getAllRibbonWidget(model->tapRibbonProvider->getTapRibbosTags());
}
