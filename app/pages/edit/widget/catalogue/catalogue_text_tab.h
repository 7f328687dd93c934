#pragma once
// A category named by text with a short bar under it, theme-coloured while it is the chosen one:
// the type tabs of the frame and clip-art panels and the second-level tabs of the picture dialog.
#include <QWidget>

#include <functional>

struct CatalogueTextTabArgs {
    double fontSize = 14;
    double height = 40;
    double barHeight = 2;
    double margin = 0;  // on both sides of the name
    bool colourName = true;  // the chosen one's name in the theme colour too
};

class CatalogueTextTab : public QWidget {
    Q_OBJECT
public:
    CatalogueTextTab(const QString& nameKey, bool selected, std::function<void()> onTap, CatalogueTextTabArgs args = {},
                     QWidget* parent = nullptr);

    QString text() const { return m_name; }
    bool isChosen() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString m_name;
    bool m_selected;
    std::function<void()> m_onTap;
    CatalogueTextTabArgs m_args;
};
