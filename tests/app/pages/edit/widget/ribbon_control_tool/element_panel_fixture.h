#pragma once
// The editor page of the panel host tests with one more element of the kind under test; the
// panel is the one the host shows for it, so it sits in a shown window and takes the focus.
#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"

#include <QLineEdit>
#include <QTest>

class ElementPanelFixture : public EditorPageFixture {
protected:
    // Adds the element of `json` (frame in millimetres) of stored kind `type` on top, as one
    // step, as the toolbar does.
    std::shared_ptr<EditRibbonBaseWidget> add(const char* json, int type)
    {
        model->allRibbonProvider->addNewRibbon({ribbonTransformTool().makeBaseModel(QString::fromUtf8(json), type)});
        clock.advance(200);
        return views().back();
    }

    template <class Panel>
    Panel* panelOf(const std::shared_ptr<EditRibbonBaseWidget>& view)
    {
        select({view});
        QCoreApplication::processEvents();
        return qobject_cast<Panel*>(page->board()->propertyPanel()->findChild<PropertyPanelHost*>()->panel());
    }

    EditRibbonLocationModel frameOf(const std::shared_ptr<EditRibbonBaseWidget>& view) const
    {
        return view->localtionViewModel()->getLastState();
    }

    // Types `typed` over the field's text and presses Enter.
    static void enter(QLineEdit* edit, const QString& typed)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};
