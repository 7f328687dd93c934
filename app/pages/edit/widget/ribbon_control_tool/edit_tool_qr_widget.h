#pragma once
// The property panel of one selected two-dimensional code element: where its content comes from
// (typed, or a spreadsheet column), the content (applied 400 ms after the last key) and the code
// type. A type change squares the frame, or gives it the PDF417 proportions.
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"
#include "shared/state/subscription.h"
#include "widget/arrow_list_button.h"
#include "tool/timer/debouncer.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

class CodeContentBox;
class EditAllRibbon;
class EditQrRibbonWidget;
class EditRibbonBaseWidget;
class ExcelSourceBlock;
class QVBoxLayout;

class EditToolQrWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr qint64 kContentDebounceMs = 400;
    // The largest side a type change squares the frame to, in board units (18.75 mm).
    static constexpr double kMaxSquareSide = 150;

    EditToolQrWidget(std::shared_ptr<EditQrRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                     std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent = nullptr);
    ~EditToolQrWidget() override;

    ExcelSourceBlock* sourceBlock() const { return m_source; }
    CodeContentBox* contentBox() const { return m_content; }
    ArrowListButton* typeButton() const { return m_type; }

    // The code type row `index` of the type list.
    void chooseType(int index);

private:
    void typed(const QString& text);
    void applyContent(const QString& text);
    void flushContent();
    void showType();

    std::shared_ptr<EditQrRibbonWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    ExcelSourceBlock* m_source = nullptr;
    CodeContentBox* m_content = nullptr;
    QVBoxLayout* m_typeSlot = nullptr;
    QPointer<ArrowListButton> m_type;
    int m_shownType = -1;
    Debouncer m_debounce{kContentDebounceMs};
    std::optional<QString> m_pending;
    bool m_typed = false;
    state::Subscription m_watch;
};

// The 2-D code panel of `view`; an empty box when the view is not a 2-D code element's.
QWidget* editQrToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                          std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent = nullptr);
