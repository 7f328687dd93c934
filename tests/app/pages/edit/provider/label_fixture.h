/*
 * Builds a label from element texts and gives tests short ways to its views, rectangles, selection
 * and data. The text helpers make the elements, the constructor joins them into the label's stored
 * array, and the document and list both start from that one model. The accessors read through the
 * list, or through the selection kept under the label's UUID.
 */
#pragma once
// One open label for the element list's tests: its document holder and its element list, wired
// as the label board wires them, built from element wrappers.
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_template_view_model.h"

#include <QStringList>

inline QString shapeData(double x, double y, double w = 10, double h = 5, double rotation = 0, bool lock = false)
{
    // The lock flag goes in as text without quotes, so it parses as a JSON boolean.
    return QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":%5,"shape":5,"isLock":%6})")
        .arg(x).arg(y).arg(w).arg(h).arg(rotation)
        .arg(lock ? QStringLiteral("true") : QStringLiteral("false"));
}

inline QString wrapperText(const QString& data, int type, int position)
{
    Json w = Json::object();
    // The element goes in as a string, so its JSON ends up encoded inside the wrapper's JSON.
    w["data"] = JsonText::utf8(data);
    w["position"] = position;
    w["type"] = type;
    return JsonText::encode(w);
}

struct Label {
    explicit Label(const QStringList& wrappers, double w = 50, double h = 30, const QString& device = {})
    {
        TemplateModel d = makeTemplateModel();
        d.width = w;
        d.height = h;
        d.rotation = 0;
        d.device = device;
        d.bgColorImgStr = QStringLiteral("bg0");
        d.ribbonData = QLatin1Char('[') + wrappers.join(QStringLiteral(", ")) + QLatin1Char(']');
        document = std::make_shared<EditTemplateViewModel>(d);
        auto models = std::make_shared<const QList<EditRibbonBaseModel>>(decodeLabelWrappers(d.ribbonData));
        list = std::make_shared<EditAllRibbon>(EditAllRibbonKey{d.localUUID, models, document->getLabelBgRect(), d.bgColorImgStr});
        // The list reaches the document through these two functions; each holds a shared pointer,
        // so the document lives at least as long as they do.
        list->templateViewModelGetter = [doc = document] { return doc; };
        list->bgColorImgStrSetter = [doc = document](const QString& bg) { doc->updatBgColorImgStr(bg); };
        list->state();
    }
    // The selection provider is global and keyed by UUID, so its entry has to be dropped with the
    // label.
    ~Label() { editTapRibbonViewModelProvider().remove(document->getLocalUUID()); }

    EditRibbonViews views() { return list->getLastState(); }
    std::shared_ptr<EditRibbonBaseWidget> at(int i) { return views().at(i); }
    QRectF rectOf(int tag) { return EditRibbonLocationModelRect::getRect(list->getTapRibbon(tag)->refreshLocaltionState()); }
    QList<int> selectedTags() { return editTapRibbonViewModelProvider().read(document->getLocalUUID())->getTapRibbosTags(); }
    Json dataOf(int tag) { return JsonText::parse(list->getTapRibbonModel(tag)->data, "data"); }

    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditAllRibbon> list;
};

