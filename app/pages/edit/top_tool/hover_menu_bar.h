#pragma once
// An invisible bar over a tool button whose menu opens when the pointer rests on it; the
// entries run their actions when chosen.
#include <QWidget>

#include <functional>

class QMenu;

class HoverMenuBar : public QWidget {
    Q_OBJECT
public:
    explicit HoverMenuBar(QWidget* parent = nullptr);

    // An entry with the localized text of `key`.
    void addEntry(const QString& key, std::function<void()> action);
    QMenu* menu() const { return m_menu; }

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QMenu* m_menu = nullptr;
};
