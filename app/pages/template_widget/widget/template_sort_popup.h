#pragma once
// The sort popup of the library: the four orders as rows with their icons; a tap sets the
// filter's sort, reloads the lists and closes; a click outside only closes.
#include "pages/template_widget/provider/template_filter_view_model.h"
#include "pages/template_widget/widget/template_popup_panel.h"

#include <QList>

#include <functional>
#include <memory>

class QPushButton;

class TemplateSortPopup : public TemplatePopupPanel {
    Q_OBJECT
public:
    TemplateSortPopup(std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> chosen, QWidget* parent = nullptr);

    // The rows in sort order: the row's index is its sort value.
    const QList<QPushButton*>& rows() const { return m_rows; }

    // Opens the popup under `anchor`; `chosen` runs after a row set the sort.
    static TemplateSortPopup* show(QWidget* anchor, std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> chosen);

private:
    QList<QPushButton*> m_rows;
};
