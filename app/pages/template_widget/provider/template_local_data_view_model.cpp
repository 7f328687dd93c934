/*
 * Holds the stored labels as state, derives the filtered list from them and keeps a selection of
 * folder names beside it. A read of the store that differs from the state raises m_revision, and
 * lastFliterState compares that number and the filter input with its cache to decide whether to
 * filter again. Select-all works on the eligible part of the filtered list; both it and a single
 * toggle tell the listener first and then read the store again.
 */
#include "pages/template_widget/provider/template_local_data_view_model.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/models/model_transform_tool.h"

QList<TemplateModel> TemplateLocalDataViewModel::build()
{
    // Raised even when the store is closed, so a rebuild always outdates the filtered list.
    ++m_revision;
    if (!m_context.db || !m_context.db->isOpen())
        return {};
    return m_context.db->templates().getAllTemplateModel();
}

void TemplateLocalDataViewModel::reloadData()
{
    // A read equal to the state changes nothing the views show; the cache stays valid then.
    QList<TemplateModel> fresh = m_context.db && m_context.db->isOpen() ? m_context.db->templates().getAllTemplateModel()
                                                                       : QList<TemplateModel>();
    if (fresh == state())
        return;
    ++m_revision;
    setState(std::move(fresh));
}

QList<TemplateModel> TemplateLocalDataViewModel::fliterModelList(const QList<TemplateModel>& labels) const
{
    return TemplateFilter::fliterModel(labels, m_context.filterInput());
}

// The reference points into the cache and holds only until a later call filters again, so copy the
// list to keep it longer.
const QList<TemplateModel>& TemplateLocalDataViewModel::lastFliterState()
{
    const QList<TemplateModel>& labels = state();
    const TemplateFilterInput input = m_context.filterInput();
    if (!m_filtered || m_filtered->revision != m_revision || !(m_filtered->input == input))
        m_filtered = FilterCache{m_revision, input, TemplateFilter::fliterModel(labels, input)};
    return m_filtered->labels;
}

QList<TemplateModel> TemplateLocalDataViewModel::selectModels()
{
    // Walks the state, not the selection, so the result is in store order and ids whose label is
    // gone drop out.
    QList<TemplateModel> chosen;
    for (const TemplateModel& label : state()) {
        if (m_selectIds.contains(label.localDirectoryName))
            chosen.append(label);
    }
    return chosen;
}

bool TemplateLocalDataViewModel::eligible(const TemplateModel& label, bool system, const QString& customPaper)
{
    if (!system)
        return true;
    if (label.paperCode == customPaper)
        return false;
    const ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    // An element list that cannot be read does not bar the label.
    if (!wrappers)
        return true;
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        if (wrapper.type == 13)
            return false;
    }
    return true;
}

QList<TemplateModel> TemplateLocalDataViewModel::eligibleLabels(bool system, const QString& customPaper)
{
    QList<TemplateModel> labels;
    for (const TemplateModel& label : lastFliterState()) {
        if (eligible(label, system, customPaper))
            labels.append(label);
    }
    return labels;
}

void TemplateLocalDataViewModel::createStreamController(std::function<void(const QStringList&)> listener)
{
    m_selectStream = std::move(listener);
}

bool TemplateLocalDataViewModel::selectAll(bool system, const QString& customPaper)
{
    return m_selectIds.size() == eligibleLabels(system, customPaper).size();
}

void TemplateLocalDataViewModel::selectAllId(bool system, const QString& customPaper)
{
    const QList<TemplateModel> labels = eligibleLabels(system, customPaper);
    // Acts as a toggle on the counts: with 5 eligible labels, 3 selected become all 5, and 5
    // selected become none.
    if (m_selectIds.size() == labels.size()) {
        m_selectIds.clear();
    } else {
        m_selectIds.clear();
        for (const TemplateModel& label : labels)
            m_selectIds.append(label.localDirectoryName);
    }
    sendSelection();
    reloadData();
}

void TemplateLocalDataViewModel::addSelectId(const QString& localDirectoryName)
{
    if (m_selectIds.contains(localDirectoryName))
        m_selectIds.removeAll(localDirectoryName);
    else
        m_selectIds.append(localDirectoryName);
    sendSelection();
    reloadData();
}

void TemplateLocalDataViewModel::cleanSelect()
{
    // The listener goes with the selection and is not told of the clearing; a later selection
    // needs createStreamController again to be heard.
    m_selectIds = QStringList();
    m_selectStream = nullptr;
}

void TemplateLocalDataViewModel::sendSelection()
{
    if (m_selectStream)
        m_selectStream(m_selectIds);
}
