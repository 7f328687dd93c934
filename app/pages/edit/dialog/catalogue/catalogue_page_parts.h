#pragma once
// The parts the catalogue picker pages share: their ground and size, the search field and the
// bottom bar with its two buttons.
#include <QString>

#include <functional>

class AppButton;
class QWidget;
class SearchSuggestionBar;
class TextController;

// A light grey ground and the pickers' fixed size.
void setUpCataloguePage(QWidget* page);

// The search field without suggestions: `search` hears the submitted text, and an empty text
// once the field is cleared.
SearchSuggestionBar* catalogueSearchBar(TextController* text, std::function<void(const QString&)> search);

struct CatalogueBottomBar {
    QWidget* bar = nullptr;
    AppButton* import = nullptr;
};

// The white bar at the bottom with its thin grey line on top and, on its right, Cancel and
// Import.
CatalogueBottomBar catalogueBottomBar(std::function<void()> cancel, std::function<void()> import);
