/*
 * Keeps labels in a box under their folder names and turns the whole box into name and JSON pairs
 * and back. Lookups and adds go through a TemplateFolderStore, updates and deletes through a plain
 * RecordBox, all over the same box. The restore direction is static: it touches no box and returns
 * the parsed labels without storing them.
 */
#include "manager/database/hive_template_model_ex.h"

#include "common/log/console.h"
#include "manager/database/template_folder_store.h"

#include <optional>
#include <string>
#include <unordered_set>

QList<TemplateModel> HiveTemplateModelEx::getAllTemplateModel() const { return TemplateFolderStore(m_box).all(); }

std::optional<TemplateModel> HiveTemplateModelEx::getTemplateModel(const QString& localDirectoryName) const
{
    return TemplateFolderStore(m_box).get(localDirectoryName);
}

bool HiveTemplateModelEx::addTemplateModel(const TemplateModel& model) { return TemplateFolderStore(m_box).add(model); }

bool HiveTemplateModelEx::updataTemplateModel(const TemplateModel& model)
{
    RecordBox<TemplateModel> box(m_box);
    // The presence check has to come first, because put alone would also create a missing record.
    if (!box.contains(model.localDirectoryName) || !box.put(model.localDirectoryName, model))
        return false;
    hiveLog(QStringLiteral("更新模型成功 updataTemplateModel = ") + box.textOf(model.localDirectoryName));
    return true;
}

// The folder name alone picks the record; the model's other fields play no part.
bool HiveTemplateModelEx::deleteTemplateModel(const TemplateModel& model)
{
    return RecordBox<TemplateModel>(m_box).remove(model.localDirectoryName);
}

HiveTemplateModelEx::BackupMap HiveTemplateModelEx::convertModelToJsonString() const
{
    BackupMap map;
    m_box.forEach([&map](const hive::HiveKey&, const hive::HiveValue& value) {
        // The pair carries the label's own localDirectoryName, not the box key; add and update
        // both use that field as the key, so the two agree for labels written here.
        if (const TemplateModel* model = value.recordAs<TemplateModel>())
            map.emplace_back(model->localDirectoryName, templateModelToJson(*model));
    });
    return map;
}

ModelResult<HiveTemplateModelEx::RestoreMap> HiveTemplateModelEx::convertJsonToMapModel(const QString& json)
{
    return convertJsonToMapModel(json.toUtf8());
}

ModelResult<HiveTemplateModelEx::RestoreMap> HiveTemplateModelEx::convertJsonToMapModel(const QByteArray& utf8)
{
    return JsonText::catching([&] {
        // A member named twice would be taken silently, the last one winning: like an archive
        // that names one path twice, the list is refused. Only the list's own members count.
        std::unordered_set<std::string> names;
        std::optional<std::string> repeated;
        // Depth 1 is the outer object's own keys. For {"a":"x","a":"y"} the second insert of "a"
        // fails and sets repeated; the parsed object alone could no longer show this. Returning
        // true keeps the parsed value.
        const Json object = JsonText::parseUtf8(utf8, "jsonModels", [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth == 1 && event == Json::parse_event_t::key && !repeated && !names.insert(parsed.get<std::string>()).second)
                repeated = parsed.get<std::string>();
            return true;
        });
        if (!object.is_object())
            throw ModelReadError({ModelError::Kind::type, QStringLiteral("jsonModels: not a JSON object")});
        if (repeated)
            throw ModelReadError({ModelError::Kind::format,
                                  QStringLiteral("jsonModels: names one label twice: \"%1\"").arg(JsonText::qText(*repeated))});
        RestoreMap map;
        for (const auto& [name, value] : object.items()) {
            if (!value.is_string())
                throw ModelReadError({ModelError::Kind::type,
                                      QStringLiteral("jsonModels: \"%1\" must hold a label's JSON text").arg(JsonText::qText(name))});
            TemplateModel model = JsonText::take(templateModelFromJson(JsonText::qText(value.get<std::string>())));
            consoleLine(model.toString());
            // The pair takes the name from the list, not the one inside the label. A throw for a
            // later member leaves the lambda before the map is returned, so no partial map gets
            // out.
            map.emplace_back(JsonText::qText(name), std::move(model));
        }
        return map;
    });
}
