#pragma once
// One printer model in the first-run chooser's grid: its picture over its name, framed in the
// theme colour with a check mark when it is the selected model.
#include "pages/home/model/printer_info_model.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class NetworkImageLoader;

class PrinterModelCell : public QWidget {
    Q_OBJECT
public:
    PrinterModelCell(PrinterInfoModel model, bool selected, std::function<void(const PrinterInfoModel&)> onTap,
                     QWidget* parent = nullptr);
    const PrinterInfoModel& model() const { return m_model; }
    bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PrinterInfoModel m_model;
    bool m_selected;
    std::function<void(const PrinterInfoModel&)> m_onTap;
    QPixmap m_picture;
    NetworkImageLoader* m_loader = nullptr;
};
