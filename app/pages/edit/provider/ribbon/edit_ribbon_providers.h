#pragma once
// Where an element view finds the view model of its kind: each kind registers a factory; a kind
// without one gets the holder that keeps its record as given.
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

struct RibbonProviderRequest {
    RibbonModel model;  // the record decoded from the element's wrapper
    QString localUUID;  // the label's
    QString ribbonUUID; // the element view's
};

using RibbonProviderFactory = std::function<std::shared_ptr<EditRibbonProviderInterface>(const RibbonProviderRequest&)>;

class EditRibbonProviders {
public:
    void setFactory(RibbonType type, RibbonProviderFactory factory);
    // The holder for the record's kind.
    std::shared_ptr<EditRibbonProviderInterface> read(const RibbonProviderRequest& request) const;

private:
    std::map<RibbonType, RibbonProviderFactory> m_factories;
};

// The process-wide registry.
EditRibbonProviders& editRibbonProviders();
