#pragma once
// One label of the multi-upload dialog: its card, a check mark while it is selected, and a dark
// cover with the reason when it cannot be published as a system label.
#include "pages/edit/models/base/template_model.h"

#include <QWidget>

#include <functional>

class UploadSelectCell : public QWidget {
    Q_OBJECT
public:
    UploadSelectCell(const TemplateModel& label, bool eligible, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isEligible() const { return m_eligible; }
    const TemplateModel& label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TemplateModel m_label;
    bool m_eligible;
    bool m_selected = false;
    std::function<void()> m_onTap;
    QWidget* m_card = nullptr;
    QWidget* m_marks = nullptr;
};

inline const QString kSystemLabelIneligibleText = QStringLiteral("使用自定义纸张或绑定Excel的模板暂不支持生成系统模板");
