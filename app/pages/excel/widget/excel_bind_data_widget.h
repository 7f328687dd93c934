#pragma once
// The binding dialog: which text, barcode and 2-D code elements of the label show which
// spreadsheet column. It works on its own copy of the label's elements and hands the editor the
// data source and the complete new element list only when the user confirms with a binding.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/editor_board_zoom.h"
#include "pages/excel/widget/excel_bind_session.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class AppButton;
class ExcelBindLists;
class LabelBoard;
class QLabel;

class ExcelBindDataWidget : public QWidget {
    Q_OBJECT
public:
    using Complete = std::function<void(const ExcelRibbonModel& source, const QList<EditRibbonBaseModel>& wrappers)>;
    struct Args {
        TemplateModel templateModel;
        bool isNewImport = false;
        ExcelRibbonModel excelRibbonModel;
        Complete onComplete;
        std::function<void()> close;  // closes the dialog around this view
    };

    explicit ExcelBindDataWidget(Args args, QWidget* parent = nullptr);
    ~ExcelBindDataWidget() override;

    const ExcelBindSession& session() const { return m_s; }
    ExcelBindLists* lists() const { return m_lists; }
    QString selectDataTitle();
    AppButton* okButton() const { return m_ok; }

    void tapOk();
    void tapReset();
    void tapSelectData();
    void tapCancel();

    // The preview as last drawn, its box, and the zoom of the board drawn in it.
    QPixmap previewPicture() const;
    const QLabel* preview() const { return m_preview; }
    double boardZoom() const { return m_zoom->state(); }

private:
    void watchElements();
    void refreshPreview();

    Args m_args;
    ExcelBindSession m_s;
    QList<EditRibbonBaseModel> m_saved;
    EditorBoardZoomKey m_zoomKey;
    std::shared_ptr<EditorBoardZoom> m_zoom;
    std::unique_ptr<LabelBoard> m_board;
    ExcelBindLists* m_lists = nullptr;
    QLabel* m_preview = nullptr;
    AppButton* m_selectData = nullptr;
    AppButton* m_ok = nullptr;
    state::Subscription m_listWatch;
    state::Subscription m_dataWatch;
    std::vector<state::Subscription> m_elementWatches;
    bool m_refreshing = false;
};

// Shows the dialog as a modal overlay; `onComplete` runs after it closed on a confirmed binding.
void showExcelBindDataWidget(const TemplateModel& templateModel, const ExcelRibbonModel& source, bool isNewImport,
                             ExcelBindDataWidget::Complete onComplete);
