#pragma once
// The add-element bar at the left edge of an editor tab: one button per element kind, from top
// to bottom text, barcode, 2-D code, image, clip art, frame, date, serial number, line, shape,
// spreadsheet and table. A press adds the kind's new element above all others; 100 ms later
// it is selected and one undo step recorded. The picture buttons add only what their picker
// returns; the spreadsheet button imports, or offers edit, change and unbind while the label
// has a data source.
#include "pages/edit/editor_board_tool_widget/editor_board_tool_services.h"
#include "pages/edit/models/base/edit_ribbon_base_model.h"

#include <QPointer>
#include <QWidget>

class EditorBoard;
class DropDownList;
class ImageBtnWidget;

class NewRibbonToolWidget : public QWidget {
    Q_OBJECT
public:
    enum Button { text, barcode, qrcode, image, resource, frame, time, serial, line, shape, excel, table, count };

    NewRibbonToolWidget(EditorBoard& board, EditorBoardToolServices services, QWidget* parent = nullptr);

    ImageBtnWidget* button(Button which) const { return m_buttons[which]; }
    // What a press of the button does.
    void press(Button which);
    // The spreadsheet menu's entries: 0 edit the binding, 1 change the data source, 2 unbind.
    void chooseExcelEntry(int index);
    // The spreadsheet menu drops down under the pointer while the label has a data source.
    bool excelMenuOffered() const;

    // Frame elements: half the label's width wide, as high as the picture's aspect gives.
    static QSizeF frameSize(double labelWidthMM, const QSizeF& pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(const EditRibbonBaseModel& wrapper);
    void openExcelMenu();

    EditorBoard& m_board;
    EditorBoardToolServices m_services;
    TemplateModel m_document;  // as it was when the bar was built
    ImageBtnWidget* m_buttons[count] = {};
    QPointer<DropDownList> m_excelMenu;  // the list resting beside the spreadsheet button
};
