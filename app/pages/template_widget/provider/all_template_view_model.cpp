/*
 * Joins the local, cloud and system lists into one and derives the distinct names from it.
 * AllTemplateViewModel listens to the three sources, and a change in one of them makes it join all
 * three again and set the result as its state. AllTemplateNameViewModel listens to that joined
 * list in turn, so a change travels from source to labels to names.
 */
#include "pages/template_widget/provider/all_template_view_model.h"

#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/provider/template_net_data_view_model.h"

#include <QSet>

namespace {

QList<TemplateModel> allTemplates()
{
    // The order decides which label comes first when names repeat: local, then cloud, then system.
    QList<TemplateModel> labels = templateLocalDataViewModelProvider().read()->state();
    labels.append(templateCloudDataViewModelProvider().read()->state().items);
    labels.append(templateNetDataViewModelProvider().read()->state().items);
    return labels;
}

// The names without repeats, first occurrence first; a set keeps it linear for large libraries.
QStringList namesOf(const QList<TemplateModel>& labels)
{
    QStringList names;
    QSet<QString> seen;
    for (const TemplateModel& label : labels) {
        // Names are compared exactly, so "Tea" and "tea" both stay, while "Tea, Box, Tea" gives
        // "Tea, Box".
        if (!seen.contains(label.name)) {
            seen.insert(label.name);
            names.append(label.name);
        }
    }
    return names;
}

} // namespace

QList<TemplateModel> AllTemplateViewModel::build()
{
    // The lists outlive this value; it listens to them from its first build on.
    if (m_sources.empty()) {
        // The lambda holds a bare this, so the subscriptions are kept in m_sources, a member that
        // ends with the view model. Without the check for an empty m_sources, another build would
        // subscribe again and each change would be handled more than once.
        const auto changed = [this] { setState(allTemplates()); };
        m_sources.push_back(templateLocalDataViewModelProvider().read()->watch([changed](const auto&) { changed(); }));
        m_sources.push_back(templateCloudDataViewModelProvider().read()->watch([changed](const auto&) { changed(); }));
        m_sources.push_back(templateNetDataViewModelProvider().read()->watch([changed](const auto&) { changed(); }));
    }
    return allTemplates();
}

QStringList AllTemplateNameViewModel::build()
{
    const std::shared_ptr<AllTemplateViewModel> labels = getAllTemplateProvider().read();
    // Subscribes once, for the same reason as above; later builds reuse the subscription.
    if (!m_labels.active())
        m_labels = labels->watch([this](const QList<TemplateModel>& all) { setState(namesOf(all)); });
    // The first names come from the current state, without waiting for a change to be reported.
    return namesOf(labels->state());
}

state::Single<AllTemplateViewModel>& getAllTemplateProvider()
{
    // A function-local static, created at the first call and shared by all callers after it.
    static state::Single<AllTemplateViewModel> provider([] { return std::make_shared<AllTemplateViewModel>(); },
                                                        state::Lifetime::AutoDispose);
    return provider;
}

state::Single<AllTemplateNameViewModel>& getAllTemplateNameProvider()
{
    static state::Single<AllTemplateNameViewModel> provider([] { return std::make_shared<AllTemplateNameViewModel>(); },
                                                            state::Lifetime::AutoDispose);
    return provider;
}
