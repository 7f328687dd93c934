/*
 * Shows a printer's options as a form of combo boxes and reports which of them the user changed.
 * The constructor fills m_boxes and m_initial in step with m_options, so one index means the same
 * option in all three, and the lookups rely on that.
 */
#include "runner/printer_properties_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace runner {

PrinterPropertiesDialog::PrinterPropertiesDialog(const QString& printer, const std::vector<PrinterOption>& options,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_options(options)
{
    setWindowTitle(tr("%1 Properties").arg(printer));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    for (const auto& option : m_options) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromStdString(option.name));
        for (const auto& choice : option.choices)
            box->addItem(QString::fromStdString(choice.label), QString::fromStdString(choice.value));
        // A default outside the listed choices is shown as it is, so that confirming keeps it;
        // without any default the box shows no choice.
        const QString current = QString::fromStdString(option.current);
        // Matches the stored value, not the visible label: with the values "Letter" and "A4", a
        // current "A4" gives index 1.
        int index = current.isEmpty() ? -1 : box->findData(current);
        if (index < 0 && !current.isEmpty()) {
            box->insertItem(0, current, current);
            index = 0;
        }
        // Adding the first item to an empty combo box selects it, so -1 has to be set explicitly
        // to leave the box blank.
        box->setCurrentIndex(index);
        form->addRow(QString::fromStdString(option.name), box);
        m_boxes.push_back(box);
        // Taken after a possible insertion at 0, so it is the index really shown.
        m_initial.push_back(index);
    }
    if (m_options.empty())
        form->addRow(new QLabel(tr("This printer reports no settings."), this));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::map<std::string, std::string> PrinterPropertiesDialog::changedValues() const
{
    std::map<std::string, std::string> values;
    for (size_t i = 0; i < m_options.size(); ++i) {
        // Skips boxes left blank and boxes that stand where they started.
        if (m_boxes[i]->currentIndex() < 0 || m_boxes[i]->currentIndex() == m_initial[i])
            continue;
        const std::string chosen = m_boxes[i]->currentData().toString().toStdString();
        // Another entry may carry the same value as the default; moving to it is no change. Empty
        // values are left out as well.
        if (!chosen.empty() && chosen != m_options[i].current)
            values[m_options[i].name] = chosen;
    }
    return values;
}

// Returns the first box whose option has exactly this name, or null; the dialog keeps ownership.
QComboBox* PrinterPropertiesDialog::choiceBox(const std::string& option) const
{
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].name == option)
            return m_boxes[i];
    }
    return nullptr;
}

} // namespace runner
