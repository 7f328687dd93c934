#pragma once
// The local library: every stored local label in store order, the filtered view of it that the
// local tab shows (worked out again only when the labels or the filter changed), and the
// selection of the dialog that uploads several labels.
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/family.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class TemplateLocalDataViewModel : public state::Holder<QList<TemplateModel>> {
public:
    explicit TemplateLocalDataViewModel(TemplateLibraryContext context) : m_context(std::move(context)) {}

    // A fresh read of the store.
    void reloadData();
    QList<TemplateModel> fliterModelList(const QList<TemplateModel>& labels) const;
    // What the local tab shows.
    const QList<TemplateModel>& lastFliterState();
    QList<TemplateModel> selectModels();

    // The multi-upload selection. `system`: labels with a spreadsheet or custom paper cannot be
    // published as system labels; customPaper is "papercodeCustom" in the current language.
    void createStreamController(std::function<void(const QStringList&)> listener);
    bool selectAll(bool system, const QString& customPaper);
    void selectAllId(bool system, const QString& customPaper);
    void addSelectId(const QString& localDirectoryName);
    void cleanSelect();
    const QStringList& selectIds() const { return m_selectIds; }
    static bool eligible(const TemplateModel& label, bool system, const QString& customPaper);

    const TemplateLibraryContext& context() const { return m_context; }

protected:
    QList<TemplateModel> build() override;

private:
    QList<TemplateModel> eligibleLabels(bool system, const QString& customPaper);
    void sendSelection();

    struct FilterCache {
        quint64 revision = 0;
        TemplateFilterInput input;
        QList<TemplateModel> labels;
    };

    TemplateLibraryContext m_context;
    quint64 m_revision = 0;
    std::optional<FilterCache> m_filtered;
    QStringList m_selectIds;
    std::function<void(const QStringList&)> m_selectStream;
};

// Kept for the whole run; rebuilt when the selected printer model changes.
state::Single<TemplateLocalDataViewModel>& templateLocalDataViewModelProvider();
