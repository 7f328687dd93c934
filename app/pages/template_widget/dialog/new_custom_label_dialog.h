#pragma once
// Sets the paper of a label (printer model, name, paper kind, size, output direction) on a
// working copy in its own document holder, with an outline of the label beside the form;
// create mode makes a new label, settings mode hands the edited settings back.
#include "pages/edit/provider/edit_template_view_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;
class TextController;

class NewCustomLabelDialog : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<void(const TemplateModel&)>;

    NewCustomLabelDialog(bool isNew, Done done, const TemplateModel& start, QWidget* parent = nullptr);
    ~NewCustomLabelDialog() override;

    // The working copy as it stands.
    TemplateModel working() const;
    // The paper code is one of a system label, whose paper settings are shown, not edited.
    bool hasRealPaperCode() const;
    // A length typed or stepped in; refused (with the field's message) outside 10–1000 mm.
    bool setWidth(double mm);
    bool setHeight(double mm);
    void setName(const QString& name);
    void setRotation(qint64 rotation);
    void setPaperType(qint64 paperType);
    // The main button: stamps the times, releases the working holder and hands the label on.
    void confirm();
    // A paper chosen in the picker (settings mode): it replaces the working copy but for the
    // name, and for the custom paper also the size.
    void takePaper(const TemplateModel& chosen);

private:
    void rebuildForm();
    void releaseWorking();

    bool m_isNew;
    Done m_done;
    TemplateModel m_key;
    TemplateModel m_built;  // the document the form shows
    std::shared_ptr<EditTemplateViewModel> m_document;
    double m_width;
    double m_height;
    QWidget* m_form = nullptr;
    QWidget* m_preview = nullptr;
    TextController* m_name = nullptr;
    state::Subscription m_watch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
