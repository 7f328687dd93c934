/*
 * Prepares the page that the tool widget tests share. The constructor loads the English texts,
 * opens a stored label in a workspace of its own, replaces dialogs and some layer commands by
 * recorders, and shows the page on the resulting model. Tests then act on the model or the
 * widgets, and read the recorded calls from the fixture's fields. The text comes first in the
 * label's data and the shape second, and the view helpers rely on that order.
 */
#pragma once
// A 50 × 30 mm label with a text element and a shape, opened through the workspace and shown
// in an editor page with its bars; the dialogs are recorded instead of opened.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/editor_page.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "l10n/localize.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

class EditorPageFixture : public ::testing::Test {
protected:
    EditorPageFixture()
    {
        Localize::load(LocaleId(QStringLiteral("en")));
        RibbonViewModels::registerAll();
        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [](bool) {};
        TemplateModel d = makeTemplateModel(QStringLiteral("tools"));
        d.width = 50;
        d.height = 30;
        d.rotation = 0;
        d.device = QStringLiteral("Test Printer");
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
            {ribbonTransformTool().makeBaseModel(
                 QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"fontSize":3,"content":"Hello"})"), 1),
             ribbonTransformTool().makeBaseModel(
                 QStringLiteral(R"({"x":5,"y":14,"width":20,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9)});
        tabs.addEditorModel(d);
        clock.advance(1000);
        model = tabs.boards().back();
        // The services have to be complete before the page is built, as it receives them in its
        // constructor. The lambdas write to this fixture and must not be called after it is gone.
        services.showImportExcelDialog = [this] { ++imports; };
        services.frameDialog = [this](const QString& device, auto picked) {
            pickerDevice = device;
            // Keeps the callback, so a test can call it later in place of a user's choice in the
            // dialog.
            framePicked = picked;
        };
        services.resourceDialog = [this](const QString& device, auto picked) {
            pickerDevice = device;
            resourcePicked = picked;
        };
        // Goes through pointers to members, so the three commands share one recorder. Each call
        // appends just the tags it was given and moves nothing; other layer commands keep their
        // defaults.
        for (auto command : {&LayerCommands::moveToLeft, &LayerCommands::horizontalDivideLayer, &LayerCommands::moveLayerUp})
            services.layer.*command = [this](EditAllRibbon&, const QList<int>& tags) { layerCalls.append(tags); };
        page = std::make_unique<EditorPage>(model, services);
        page->resize(1400, 900);
        page->show();
        QCoreApplication::processEvents();
    }
    ~EditorPageFixture() override
    {
        // The page is destroyed before its tab is closed, while the model is still held here.
        page.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }

    EditRibbonViews views() const { return model->allRibbonProvider->getLastState(); }
    std::shared_ptr<EditRibbonBaseWidget> textView() const { return views().at(0); }
    std::shared_ptr<EditRibbonBaseWidget> shapeView() const { return views().at(1); }
    void select(const EditRibbonViews& selected) { model->allRibbonProvider->updateTapRibbonUI(selected); }
    // Counts the nodes of the undo record, so tests compare it before and after an action.
    int steps() const { return int(model->allRibbonProvider->recordProvider->state().nodes.size()); }
    // Adds `sheet` as the label's spreadsheet element, as an import does: no undo step, and its
    // parsed sheets beside the JSON.
    void addSpreadsheet(const ExcelRibbonModel& sheet)
    {
        EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(excelRibbonModelToJson(sheet), 13);
        // Attaches the typed record itself; the line above supplies only its JSON.
        wrapper.ribbonModelx = RibbonAttachment{RibbonModel(sheet)};
        model->allRibbonProvider->addNewRibbon({wrapper}, false, false);
    }

    // The page is declared last and the clock first, so on destruction the page goes before the
    // services and the model it was given, and the clock goes last.
    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    EditorBoardToolServices services;
    int imports = 0;
    QString pickerDevice;
    std::function<void(const QString&, const QSizeF&)> framePicked;
    std::function<void(const QString&)> resourcePicked;
    QList<QList<int>> layerCalls;
    std::unique_ptr<EditorPage> page;
};
