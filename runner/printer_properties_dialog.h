#pragma once
// The printer's own settings dialog: one choice per option the CUPS destination reports.
#include "runner/cups_printer.h"

#include <QDialog>

#include <map>
#include <vector>

class QComboBox;

namespace runner {

class PrinterPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PrinterPropertiesDialog(const QString& printer, const std::vector<PrinterOption>& options,
                            QWidget* parent = nullptr);

    // The option values the user changed from the destination's present defaults.
    std::map<std::string, std::string> changedValues() const;

    QComboBox* choiceBox(const std::string& option) const;

private:
    std::vector<PrinterOption> m_options;
    std::vector<QComboBox*> m_boxes;
    std::vector<int> m_initial;  // the index each box showed when the dialog opened
};

} // namespace runner
