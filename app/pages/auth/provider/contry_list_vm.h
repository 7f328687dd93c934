#pragma once
// The country picker's list: loaded from the service, the user's entry marked a moment after
// it arrived, filtered by name and holding the selection. One holder per current country id,
// dropped when the picker closes.
#include "common/clock/timer.h"
#include "pages/auth/model/country_model.h"
#include "shared/state/family.h"

#include <QList>
#include <QString>

#include <optional>

class NetService;

struct ContryListState {
    enum class Phase { loading, data, error };
    Phase phase = Phase::loading;
    QList<CountryModel> shown;
    bool operator==(const ContryListState&) const = default;
};

class ContryListVM : public state::Holder<ContryListState> {
public:
    static constexpr qint64 kSelectDelayMs = 200;

    ContryListVM(NetService& net, qint64 setCountryId);
    // The dispose hook cancels a member timer, so it runs while the members are alive.
    ~ContryListVM() override { dispose(); }

    void fliterName(const QString& text);
    void selectId(qint64 id);
    std::optional<CountryModel> getSelectModel() const;

    const QList<CountryModel>& allCountries() const { return m_allCountries; }
    const QString& searchText() const { return m_searchText; }

    // The entries of `countries` whose lower-cased name contains `lowerText` or lies within it.
    // A nameless entry lies within every text, so it never matches a search.
    static QList<CountryModel> filtered(const QList<CountryModel>& countries, const QString& lowerText);

protected:
    ContryListState build() override;

private:
    void loaded(const QList<CountryModel>& countries);

    NetService& m_net;
    qint64 m_key;
    QList<CountryModel> m_allCountries;
    QString m_searchText;
    Timer m_selectLater;
};

// The process-wide family; its holders reach the service through the user holder's client.
state::Family<qint64, ContryListVM>& contryListVMProvider();
