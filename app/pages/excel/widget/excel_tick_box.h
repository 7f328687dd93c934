#pragma once
// The binding dialog's tick box: the brand's ticked picture or the grey unticked circle. A tap
// reports it; the look follows the value the owner sets next.
#include <QWidget>

#include <functional>

class ExcelTickBox : public QWidget {
    Q_OBJECT
public:
    ExcelTickBox(bool ticked, std::function<void()> onTap, QWidget* parent = nullptr);

    bool ticked() const { return m_ticked; }
    // The asset drawn for the current value.
    QString picture() const;
    static QString tickedPicture();
    static QString untickedPicture();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_ticked;
    std::function<void()> m_onTap;
};
