#pragma once
// The spreadsheet chooser: the list of local and cloud spreadsheet files, adding a file from
// disk, uploading, deleting, and handing the local path of the chosen file on.
#include "pages/excel/provider/excel_file_view_model.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class ExcelFileRow;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

class ExcelFilePick : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::shared_ptr<ExcelFileViewModel> viewModel;
        std::function<void(const QString& path)> onSelected;
        std::function<void()> close;  // closes the dialog around this view
        // The system's file open dialog; the picked path or "".
        std::function<QString()> pickFile;
        // The sign-in dialog, for an upload while signed out.
        std::function<void()> askSignIn;
    };

    explicit ExcelFilePick(Args args, QWidget* parent = nullptr);

    QList<ExcelFileRow*> rows() const { return m_rows; }
    AppButton* okButton() const { return m_ok; }
    bool showsEmptyList() const { return m_rows.isEmpty() && m_empty; }
    // The note of a page that failed to load, when one shows.
    QWidget* errorNote() const { return m_error; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // Hands an entry on: its local path goes to onSelected and the chooser closes.
    void userExcel(const std::optional<CloudExcelItem>& item);
    void uploadNewFile();

private:
    void rebuildRows(const QList<CloudExcelItem>& items);
    void refreshOk();
    void uploadToCloud(const CloudExcelItem& item);
    void askDelete(const CloudExcelItem& item);
    void loadMoreNearEnd();

    Args m_args;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_error = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<ExcelFileRow*> m_rows;
    QHBoxLayout* m_okBox = nullptr;
    AppButton* m_ok = nullptr;
    std::optional<bool> m_okEnabled;
    state::Subscription m_sub;
    state::Subscription m_pagingSub;
};

// Shows the chooser over the main window; onSelected receives the chosen file's local path.
void excelFilePickDialog(std::function<void(const QString& path)> onSelected);
