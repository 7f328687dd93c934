#pragma once
// The received shares as the shares page lists them: every entry of the share store, the
// most recently received first.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/family.h"

#include <QList>

class HiveManager;

class ShareTemplateViewModel : public state::Holder<QList<TemplateModel>> {
public:
    explicit ShareTemplateViewModel(HiveManager& db) : m_db(db) {}

    void reloadData();
    // Stores the received label under its code, replacing an earlier share of that code.
    bool addShare(const TemplateModel& received);
    void deleteModel(const TemplateModel& share);

protected:
    QList<TemplateModel> build() override;

private:
    QList<TemplateModel> sorted() const;

    HiveManager& m_db;
};

// Kept for the whole run.
state::Single<ShareTemplateViewModel>& shareTemplateViewModelProvider();
