#pragma once
// What the library's search field offers: every label of the three lists (the local list, then
// the cloud and system labels loaded so far) and their names. Worked out while somebody
// watches and dropped when nobody does.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/family.h"

#include <QList>
#include <QStringList>

#include <vector>

class AllTemplateViewModel : public state::Holder<QList<TemplateModel>> {
protected:
    QList<TemplateModel> build() override;

private:
    std::vector<state::Subscription> m_sources;
};

// The names of every label, without repeats, first occurrence first.
class AllTemplateNameViewModel : public state::Holder<QStringList> {
protected:
    QStringList build() override;

private:
    state::Subscription m_labels;
};

state::Single<AllTemplateViewModel>& getAllTemplateProvider();
state::Single<AllTemplateNameViewModel>& getAllTemplateNameProvider();
