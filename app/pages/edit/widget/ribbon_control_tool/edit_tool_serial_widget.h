#pragma once
// The property panel of one selected serial-number element: the start value, the increment,
// the prefix and the suffix, then the shared typographic controls.
#include <QScrollArea>

#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class EditSerialRibbonWidget;
class OneLineTextField;
class PanelNumField;

class EditToolSerialWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kIncrementMax = 10000;

    EditToolSerialWidget(std::shared_ptr<EditSerialRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                         QWidget* parent = nullptr);
    ~EditToolSerialWidget() override;

    OneLineTextField* startField() const { return m_start; }
    PanelNumField* incrementField() const { return m_increment; }
    OneLineTextField* prefixField() const { return m_prefix; }
    OneLineTextField* suffixField() const { return m_suffix; }

private:
    OneLineTextField* textField(const QString& text, const QString& hint, bool digitsOnly,
                                std::function<void(const QString&)> changed, std::function<void(const QString&)> submitted,
                                QWidget* parent);
    void setStartValue(const QString& text);
    void setIncrement(double value);
    void setPrefix(const QString& text);
    void setSuffix(const QString& text);

    std::shared_ptr<EditSerialRibbonWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    OneLineTextField* m_start = nullptr;
    PanelNumField* m_increment = nullptr;
    OneLineTextField* m_prefix = nullptr;
    OneLineTextField* m_suffix = nullptr;
};

// The serial-number panel of `view`; an empty box when the view is not a serial-number element's.
QWidget* editToolSerialWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                              QWidget* parent = nullptr);
