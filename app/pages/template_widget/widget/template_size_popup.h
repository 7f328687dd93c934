#pragma once
// The size popup of the library: a search over the sizes on offer (the user's and the service's
// size categories, then every local label's size), the sizes as a grid of toggles, Clear and OK.
// OK confirms the chosen sizes and reloads the lists; a click outside drops what changed. A change
// of the local labels while it is open offers the sizes afresh.
#include "pages/template_widget/provider/template_library_context.h"
#include "pages/template_widget/widget/template_popup_panel.h"
#include "shared/state/subscription.h"

#include <QMap>
#include <QStringList>

#include <functional>

class QPushButton;
class SearchSuggestionBar;
class TextController;

class TemplateSizePopup : public TemplatePopupPanel {
    Q_OBJECT
public:
    TemplateSizePopup(TemplateLibraryContext context, std::function<void()> confirmed, QWidget* parent = nullptr);

    // The offered sizes in short form, without repeats, in order; the service is asked once per call.
    static void offeredSizes(const TemplateLibraryContext& context, std::function<void(QStringList)> done);
    // Opens the popup under `anchor`; its sizes are fetched afresh.
    static TemplateSizePopup* show(QWidget* anchor, const TemplateLibraryContext& context, std::function<void()> confirmed);

    // Before the sizes arrive, and when none are offered, there is no search, grid nor buttons.
    SearchSuggestionBar* searchBar() const { return m_searchBar; }
    const QMap<QString, QPushButton*>& sizeCells() const { return m_cells; }
    QPushButton* cleanButton() const { return m_clean; }
    QPushButton* okButton() const { return m_ok; }

private:
    void load();
    void fill(const QStringList& sizes);
    void showChosen();

    TemplateLibraryContext m_context;
    std::function<void()> m_confirmed;
    QWidget* m_body = nullptr;
    TextController* m_search = nullptr;
    SearchSuggestionBar* m_searchBar = nullptr;
    QMap<QString, QPushButton*> m_cells;
    QPushButton* m_clean = nullptr;
    QPushButton* m_ok = nullptr;
    state::Subscription m_filterWatch;
    state::Subscription m_localWatch;
    int m_loads = 0;  // only the newest answer is shown
};
