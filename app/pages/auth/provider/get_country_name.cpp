/*
 * Fetches the name of one country id when its holder is built, publishing an empty unloaded state
 * first and the reply afterwards.
 */
#include "pages/auth/provider/get_country_name.h"

#include "manager/net/net_service_user.h"
#include "pages/auth/provider/user_info_view_model.h"

GetCountryNameProvider::GetCountryNameProvider(NetService& net, qint64 countryId)
    : m_net(net)
    , m_id(countryId)
{
}

CountryNameState GetCountryNameProvider::build()
{
    // A reply that comes after the last watcher left finds the holder gone or disposed and is
    // ignored.
    std::weak_ptr<GetCountryNameProvider> weak = std::static_pointer_cast<GetCountryNameProvider>(shared_from_this());
    NetServiceUser::getCountryName(m_net, m_id, [weak](ModelResult<QString> reply) {
        auto self = weak.lock();
        // A failure also sets loaded, which tells an empty name from one still awaited.
        if (self && !self->disposed())
            self->setState({true, reply.ok() ? *reply : QString()});
    });
    return {};
}

state::Family<qint64, GetCountryNameProvider>& getCountryNameProvider()
{
    static state::Family<qint64, GetCountryNameProvider> family(
        [](const qint64& id) { return std::make_shared<GetCountryNameProvider>(userInfoViewModelProvider().read()->services().net(), id); });
    return family;
}
