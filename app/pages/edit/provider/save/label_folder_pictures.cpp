/*
 * Rewrites the picture paths of a copied label so that those pointing inside the source folder
 * point to the same relative place in the target folder. The work is on text alone: no picture is
 * copied here and the disk is not asked whether one exists. One path rule serves both the
 * background and the texts inside each element, whose JSON is itself a text within the list's
 * JSON. Text is encoded again only where a path moved, so an unaffected list comes back exactly as
 * given.
 */
#include "pages/edit/provider/save/label_folder_pictures.h"

#include "pages/edit/models/base/json_reader.h"

#include <QDir>
#include <QFileInfo>

namespace LabelFolderPictures {
namespace {

// Moves every text inside `value` that names a file in `from`; true when one moved.
bool moveTexts(Json& value, const QString& from, const QString& to)
{
    if (value.is_string()) {
        const QString text = JsonText::qText(value.get_ref<const std::string&>());
        const QString moved = movedPath(text, from, to);
        if (moved == text)
            return false;
        value = JsonText::utf8(moved);
        return true;
    }
    bool any = false;
    if (value.is_structured()) {
        // The recursive call stands before `|| any`, so members after the first moved one are
        // still visited.
        for (Json& member : value)
            any = moveTexts(member, from, to) || any;
    }
    return any;
}

} // namespace

QString movedPath(const QString& path, const QString& from, const QString& to)
{
    if (path.isEmpty() || from.isEmpty() || to.isEmpty())
        return path;
    // The closing slash keeps sibling folders apart: moving from /a/b to /c turns /a/b/x.png into
    // /c/x.png, while /a/bc/x.png stays.
    const QString inside = QDir::cleanPath(from) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(inside) || clean.size() == inside.size())
        return path;
    return QDir::cleanPath(to) + QLatin1Char('/') + clean.mid(inside.size());
}

QString movedElements(const QString& ribbonData, const QString& from, const QString& to)
{
    // Only a text holding the folder's name can refer to it: most labels end here.
    const QString folderName = QFileInfo(QDir::cleanPath(from)).fileName();
    if (folderName.isEmpty() || !ribbonData.contains(folderName))
        return ribbonData;
    Json list;
    try {
        list = JsonText::parse(ribbonData, "ribbonData");
    } catch (const ModelReadError&) {
        return ribbonData;
    }
    if (!list.is_array())
        return ribbonData;
    bool any = false;
    for (Json& entry : list) {
        // An element's own JSON is a text inside its entry.
        auto data = entry.is_object() ? entry.find("data") : entry.end();
        if (!entry.is_object() || data == entry.end() || !data->is_string())
            continue;
        Json element;
        try {
            element = JsonText::parse(JsonText::qText(data->get_ref<const std::string&>()), "data");
        } catch (const ModelReadError&) {
            // An element that does not parse keeps its text and does not stop the others.
            continue;
        }
        if (!moveTexts(element, from, to))
            continue;
        *data = JsonText::encodeUtf8(element);
        any = true;
    }
    return any ? JsonText::encode(list) : ribbonData;
}

TemplateModel movedInto(TemplateModel label, const QString& from, const QString& to)
{
    label.ribbonData = movedElements(label.ribbonData, from, to);
    label.bgColorImgStr = movedPath(label.bgColorImgStr, from, to);
    return label;
}

} // namespace LabelFolderPictures
