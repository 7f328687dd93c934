#pragma once
// The country picker: the service's list with the user's entry marked, a name filter, and OK,
// which stores the chosen country in the user's account.
#include "pages/auth/provider/contry_list_vm.h"
#include "shared/state/subscription.h"

#include <QWidget>

class AppButton;
class TextController;
class QVBoxLayout;

class ContryDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("contryDialog");

    explicit ContryDialog(qint64 countryId, QWidget* parent = nullptr);

    TextController* search() const { return m_search; }
    AppButton* okButton() const { return m_ok; }
    // The rows shown, as their names, in order.
    QStringList shownNames() const;
    void tapCountry(qint64 id);
    void confirm();

    // The name as rich text: characters that occur in the typed search in the theme colour.
    static QString highlighted(const QString& name, const QString& typed);

private:
    void redraw(const ContryListState& state);

    qint64 m_countryId;
    std::shared_ptr<ContryListVM> m_list;
    TextController* m_search;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    AppButton* m_ok = nullptr;
    QList<CountryModel> m_shown;
    state::Subscription m_watch;
};

// Opens the picker for the user's current country id and returns at once.
void showContryDialog(qint64 countryId);
