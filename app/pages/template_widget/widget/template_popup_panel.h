#pragma once
// The look the library's popups share: a white panel with rounded corners and a light shadow.
#include <QWidget>

class TemplatePopupPanel : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePopupPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
