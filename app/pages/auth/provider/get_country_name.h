#pragma once
// The name of one country id, fetched from the service while a view watches it.
#include "shared/state/family.h"

#include <QString>

class NetService;

struct CountryNameState {
    bool loaded = false;
    QString name;  // "" when the request failed
    bool operator==(const CountryNameState&) const = default;
};

class GetCountryNameProvider : public state::Holder<CountryNameState> {
public:
    GetCountryNameProvider(NetService& net, qint64 countryId);

protected:
    CountryNameState build() override;

private:
    NetService& m_net;
    qint64 m_id;
};

// One holder per id, dropped when its last watcher leaves.
state::Family<qint64, GetCountryNameProvider>& getCountryNameProvider();
