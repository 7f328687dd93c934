#pragma once
// The binding dialog's left panel: the label's text, barcode and 2-D code elements to bind,
// rebind or unbind (the edit side), and the spreadsheet's columns to tick for new bound elements
// (the adding side). Every action works on the dialog's working copy only.
#include "pages/excel/provider/add_new_bind_ribbon_model.h"
#include "pages/excel/widget/excel_bind_session.h"
#include "shared/state/subscription.h"

#include <QWidget>

class AppButton;
class QGridLayout;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

class ExcelBindLists : public QWidget {
    Q_OBJECT
public:
    ExcelBindLists(ExcelBindSession session, ContentMode mode, QWidget* parent = nullptr);

    ContentMode mode() const { return m_mode; }
    void setMode(ContentMode mode);
    // N: bound elements of the working copy less M; M: ticked columns.
    int editCount();
    int addCount();
    // The edit side's rows: text, barcode and 2-D code elements not made on the adding side, by tag.
    EditRibbonViews editRows();

    // Edit side.
    void unBindRibbon(int tag);
    void bindRibbon(int tag, const BindDataTypeModel& choice);
    // Adding side.
    void toggleEntry(int position);
    void toggleAll();
    void switchAddColName();
    // False, with the toast, when the column's data does not suit the kind.
    bool chooseKind(int position, const BindDataTypeModel& choice);

    // The adding side builds its rows a page at a time, the next page when its list is scrolled
    // to the end, so a wide sheet costs what is seen rather than a widget per column.
    static constexpr int kAddRowsPage = 30;
    int addRowsBuilt() const { return m_addRowsBuilt; }
    QScrollArea* addScroll() const { return m_addScroll; }

signals:
    void modeChanged(ContentMode mode);

private:
    void addElements(const QList<NewColumCellModel>& entries);
    void deleteElementsOf(const NewColumCellModel& entry);
    void rebuildTabs();
    void rebuildEdit();
    void rebuildAdd();
    void addRows(int end);
    QRectF printableRect();

    ExcelBindSession m_s;
    ContentMode m_mode;
    QVBoxLayout* m_tabs = nullptr;
    QStackedLayout* m_sides = nullptr;
    QWidget* m_editSide = nullptr;
    QWidget* m_addSide = nullptr;
    QScrollArea* m_addScroll = nullptr;
    QGridLayout* m_addGrid = nullptr;
    int m_addRowsBuilt = 0;
    state::Subscription m_dataWatch;
    state::Subscription m_addWatch;
    state::Subscription m_listWatch;
};
