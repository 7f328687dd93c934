#pragma once
// A search field with a list of matching suggestions under it and a clear button.
#include "widget/input/text_controller.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;

struct SearchSuggestionBarArgs {
    QColor bgColor = Qt::white;
    std::optional<double> height;  // uiRatio(40)
    std::optional<double> width;   // uiRatio(300)
    bool showSuggestion = true;
    std::optional<double> suggestionsWidth;  // uiRatio(200)
    std::optional<QPointF> suggestionsListOffset;  // (−uiRatio(30), height + uiRatio(5))
    std::function<void(const QString&)> onSubmit;
    std::function<void()> onCleanTap;
};

class SearchSuggestionBar : public QWidget {
    Q_OBJECT
public:
    SearchSuggestionBar(TextController* controller, QStringList suggestions, std::function<void(const QString&)> onSelect,
                        SearchSuggestionBarArgs args = {}, QWidget* parent = nullptr);
    ~SearchSuggestionBar() override;

    QLineEdit* field() const { return m_field; }
    QWidget* cleanButton() const { return m_clean; }
    // The open list (none while closed); an empty match shows the "nothing found" box.
    QWidget* suggestionPopup() const { return m_popup; }
    QStringList shownSuggestions() const { return m_shown; }
    // What the field searches; an open list shows the new ones from the next keystroke on.
    const QStringList& suggestions() const { return m_suggestions; }
    void setSuggestions(QStringList suggestions) { m_suggestions = std::move(suggestions); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void openList();
    void closeList();

    QPointer<TextController> m_controller;
    QStringList m_suggestions;
    std::function<void(const QString&)> m_onSelect;
    SearchSuggestionBarArgs m_args;
    QLineEdit* m_field = nullptr;
    QWidget* m_clean = nullptr;
    QPointer<QWidget> m_popup;
    QStringList m_shown;
};

SearchSuggestionBar* searchSuggestionBar(TextController* controller, QStringList suggestions,
                                         std::function<void(const QString&)> onSelect, SearchSuggestionBarArgs args = {},
                                         QWidget* parent = nullptr);
