#pragma once
// One category tag of the picker dialogs: a white box at least 130 wide with the category's
// name, framed in the theme colour while it is the chosen one.
#include <QWidget>

#include <functional>

class CatalogueTagEntry : public QWidget {
    Q_OBJECT
public:
    CatalogueTagEntry(const QString& nameKey, bool selected, QWidget* parent = nullptr);

    QString text() const { return m_name; }
    bool isChosen() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    bool m_selected;
};
