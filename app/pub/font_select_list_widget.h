#pragma once
// The font control of the element panels: shows the current font and opens the online font
// list, where a tap downloads a font that is not here yet and picks one that is.
#include "pages/edit/models/net/font_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

using FontSelect = std::function<void(int index, const FontModel& font)>;

class FontSelectListWidget : public QWidget {
    Q_OBJECT
public:
    FontSelectListWidget(FontSelect onSelect, QString currentName, double rowHeight, double listHeight, double width,
                         QWidget* parent = nullptr);

    QString displayText() const;
    void open();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FontSelect m_onSelect;
    QString m_current;
    double m_rowHeight;
    double m_listHeight;
};

// The open list: lives while it is open and keeps the name picked in it.
class FontSelectList : public QWidget {
    Q_OBJECT
public:
    FontSelectList(QString currentName, FontSelect onSelect, double rowHeight, double listWidth, bool separator,
                   QWidget* parent = nullptr);

    int rowCount() const;
    QWidget* row(int index) const;
    QString pickedName() const { return m_picked; }
    // Which row carries the check mark, shows a download icon or a spinner, has an info button.
    bool rowSelected(int index) const;
    bool rowDownloaded(int index) const;
    bool rowDownloading(int index) const;
    QWidget* infoButton(int index) const;
    QRect boxRect() const;
    void tapRow(int index);
    void showLicence(int index);

private:
    void rebuild();
    void maybeLoadMore();

    QString m_current;
    QString m_picked;
    FontSelect m_onSelect;
    double m_rowHeight;
    double m_listWidth;
    bool m_separator;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<FontModel> m_fonts;
    std::vector<QWidget*> m_rowWidgets;
    state::Subscription m_fontsWatch;
    state::Subscription m_downsWatch;
};

FontSelectListWidget* fontSelectListWidget(FontSelect onSelect, const QString& currentName, double rowHeight,
                                           double listHeight, double width, QWidget* parent = nullptr);
