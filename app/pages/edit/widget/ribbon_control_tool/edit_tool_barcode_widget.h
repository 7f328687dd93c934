#pragma once
// The property panel of one selected barcode element: where its content comes from (typed, or
// a spreadsheet column), the content, the symbology, the place of the human-readable text and
// its size. No control changes the element's frame.
#include "pages/edit/models/ribbon_enum.h"
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"
#include "shared/state/subscription.h"
#include "widget/arrow_list_button.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>

class CodeContentBox;
class EditAllRibbon;
class EditBarcodeRibbonViewModel;
class EditRibbonBaseWidget;
class ExcelSourceBlock;
class LabelWidget;
class PanelNumField;
class SegmentSwitch;
class QVBoxLayout;

class EditToolBarcodeWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double kFontSizeMin = 2.0;
    static constexpr double kFontSizeMax = 50.0;
    // Follows the "barcodeTips" text in the type label's tooltip.
    static const QString kTipsCharacters;
    // The type label's tooltip for a symbology: what its content may hold.
    static QString typeTips(BarcodeEncodingType symbology);

    EditToolBarcodeWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                          std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent = nullptr);
    ~EditToolBarcodeWidget() override;

    ExcelSourceBlock* sourceBlock() const { return m_source; }
    CodeContentBox* contentBox() const { return m_content; }
    LabelWidget* typeLabel() const { return m_typeLabel; }
    ArrowListButton* typeButton() const { return m_type; }
    SegmentSwitch* textPositionSwitch() const { return m_position; }
    PanelNumField* fontSizeField() const { return m_fontSize; }

    // The symbology row `index` of the type list.
    void chooseType(int index);
    void chooseTextPosition(int style);
    void commitFontSize(double size);

private:
    EditBarcodeRibbonViewModel* holder() const;
    void showType();

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    ExcelSourceBlock* m_source = nullptr;
    CodeContentBox* m_content = nullptr;
    LabelWidget* m_typeLabel = nullptr;
    QVBoxLayout* m_typeSlot = nullptr;
    QPointer<ArrowListButton> m_type;
    int m_shownType = -1;
    SegmentSwitch* m_position = nullptr;
    PanelNumField* m_fontSize = nullptr;
    bool m_typed = false;
    state::Subscription m_watch;
};

// The barcode panel of `view`; an empty box when the view is not a barcode element's.
QWidget* editBarcodeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                               std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent = nullptr);
