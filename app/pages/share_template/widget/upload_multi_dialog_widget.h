#pragma once
// The dialog that uploads several local labels one after another: a grid of the filtered local
// labels to pick from, the count picked, Select All and OK. Designers use it in system-label
// mode, where OK first asks for the labels' language and template types.
#include "pages/share_template/provider/designer_system_type_vm.h"
#include "pages/share_template/provider/upload_queue.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class AppButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class TemplateLocalDataViewModel;
class UploadSelectCell;

inline constexpr const char* kUploadMultiDialogTag = "showUploadMultiDialog";

class UploadMultiDialogWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDialogW = 1200;
    static constexpr double kDialogH = 700;
    static constexpr double kBottomBarH = 80;

    UploadMultiDialogWidget(bool makeSystem, TemplateLibraryContext context, UploadTask::Operation operation,
                            QWidget* parent = nullptr);
    ~UploadMultiDialogWidget() override;

    const QList<UploadSelectCell*>& cells() const { return m_cells; }
    QWidget* emptyBox() const { return m_empty; }
    AppButton* okButton() const { return m_ok; }
    AppButton* selectAllButton() const { return m_selectAll; }
    QLabel* countLabel() const { return m_count; }
    QWidget* bottomBar() const { return m_bar; }

    // Queues the chosen labels (with the designer's settings in system-label mode) and starts.
    void uploadFunc(const std::optional<designer::NewSizeModel>& typeModel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildGrid();
    void layoutGrid();
    void selectionChanged(const QStringList& ids);
    void rebuildButtons(const QStringList& ids);
    void confirm();
    QString customPaper() const;

    bool m_makeSystem;
    TemplateLibraryContext m_context;
    UploadTask::Operation m_operation;
    std::shared_ptr<TemplateLocalDataViewModel> m_vm;
    state::Subscription m_labels;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_gridBox = nullptr;
    QList<UploadSelectCell*> m_cells;
    QWidget* m_empty = nullptr;
    QWidget* m_bar = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QLabel* m_count = nullptr;
    AppButton* m_ok = nullptr;
    AppButton* m_selectAll = nullptr;
    std::optional<QStringList> m_lastEvent;
};

// Shown modal; a click on the mask does not close it.
void showUploadMultiDialog(bool makeSystem, TemplateLibraryContext context, UploadTask::Operation operation);
