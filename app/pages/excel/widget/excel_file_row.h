#pragma once
// One row of the spreadsheet chooser: the selection mark, the name, the time added, the size and
// the upload and delete marks. Taps on the row are told apart as single or double within 180 ms.
#include "pages/edit/models/net/cloud_excel_item.h"
#include "tool/timer/double_tap.h"

#include <QWidget>

#include <functional>

class AppButton;

class ExcelFileRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const CloudExcelItem&)> onSingleTap, onDoubleTap, onUpload, onDelete;
    };

    ExcelFileRow(CloudExcelItem item, Actions actions, QWidget* parent = nullptr);

    const CloudExcelItem& item() const { return m_item; }
    AppButton* uploadButton() const { return m_upload; }
    AppButton* deleteButton() const { return m_delete; }
    // The row's texts as shown: name, time, size.
    QString nameText() const;
    QString timeText() const;
    QString sizeText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    CloudExcelItem m_item;
    Actions m_actions;
    DoubleTap m_tap;
    AppButton* m_upload = nullptr;
    AppButton* m_delete = nullptr;
};
