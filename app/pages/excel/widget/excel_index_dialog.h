#pragma once
// The editor's data-row chooser: a number field from 1 to the row count that starts at the
// current row; OK hands the row on, Cancel changes nothing.
#include <QWidget>

#include <functional>

class AppButton;
class InputNumFrame;

class ExcelIndexDialog : public QWidget {
    Q_OBJECT
public:
    ExcelIndexDialog(int currentRow, int rowCount, std::function<void(int)> onConfirm, std::function<void()> close,
                     QWidget* parent = nullptr);

    int workingValue() const { return m_value; }
    InputNumFrame* field() const { return m_field; }
    AppButton* okButton() const { return m_ok; }
    AppButton* cancelButton() const { return m_cancel; }

private:
    void finished(int value);

    int m_value;
    int m_rowCount;
    InputNumFrame* m_field = nullptr;
    AppButton* m_ok = nullptr;
    AppButton* m_cancel = nullptr;
};
