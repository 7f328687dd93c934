/*
 * Loads the country list, then publishes it whole, filtered or newly marked. m_allCountries is the
 * source of each published list and carries the selection, so filtering does not lose the mark.
 * build starts the request, loaded shows the list and arms the timer, and selectId marks the entry
 * and publishes again through the current search.
 */
#include "pages/auth/provider/contry_list_vm.h"

#include "manager/net/net_service_user.h"
#include "pages/auth/provider/user_info_view_model.h"

ContryListVM::ContryListVM(NetService& net, qint64 setCountryId)
    : m_net(net)
    , m_key(setCountryId)
{
}

ContryListState ContryListVM::build()
{
    // Weak, so a pending request does not keep a closed picker's holder alive.
    std::weak_ptr<ContryListVM> weak = std::static_pointer_cast<ContryListVM>(shared_from_this());
    NetServiceUser::getCountryList(m_net, [weak](ModelResult<QList<CountryModel>> reply) {
        auto self = weak.lock();
        if (!self || self->disposed())
            return;
        // A failed request has been reported by the client and gives the empty list.
        if (!reply.ok()) {
            self->setState({ContryListState::Phase::error, {}});
            return;
        }
        self->loaded(*reply);
    });
    // The timer's callback holds a bare this and must not fire after disposal.
    onDispose([this] { m_selectLater.cancel(); });
    return {};
}

void ContryListVM::loaded(const QList<CountryModel>& countries)
{
    m_allCountries = countries;
    setState({ContryListState::Phase::data, m_allCountries});
    m_selectLater.startOnce(kSelectDelayMs, [this] {
        if (!disposed())
            selectId(m_key);
    });
}

void ContryListVM::fliterName(const QString& text)
{
    m_searchText = text.toLower();
    if (m_searchText.isEmpty()) {
        setState({ContryListState::Phase::data, m_allCountries});
        return;
    }
    // Nothing loaded yet: the text is kept and the phase stays as it is.
    if (m_allCountries.isEmpty())
        return;
    setState({ContryListState::Phase::data, filtered(m_allCountries, m_searchText)});
}

void ContryListVM::selectId(qint64 id)
{
    if (m_allCountries.isEmpty())
        return;
    // Clears the former mark in the same pass; an unknown id leaves no entry marked.
    for (CountryModel& country : m_allCountries)
        country.select = country.id == id;
    if (!m_searchText.isEmpty())
        fliterName(m_searchText);
    else
        setState({ContryListState::Phase::data, m_allCountries});
}

std::optional<CountryModel> ContryListVM::getSelectModel() const
{
    // Searches the full list, so a selected entry hidden by the search is still found.
    for (const CountryModel& country : m_allCountries)
        if (country.select)
            return country;
    return std::nullopt;
}

QList<CountryModel> ContryListVM::filtered(const QList<CountryModel>& countries, const QString& lowerText)
{
    QList<CountryModel> kept;
    for (const CountryModel& country : countries) {
        const QString name = country.countryName.toLower();
        if (name.isEmpty())
            continue;
        // Matches both ways: "ger" finds "germany", and so does "germany west".
        if (name.contains(lowerText) || lowerText.contains(name))
            kept.append(country);
    }
    return kept;
}

state::Family<qint64, ContryListVM>& contryListVMProvider()
{
    static state::Family<qint64, ContryListVM> family(
        [](const qint64& id) { return std::make_shared<ContryListVM>(userInfoViewModelProvider().read()->services().net(), id); });
    return family;
}
