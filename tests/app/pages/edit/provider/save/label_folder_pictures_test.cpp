/*
 * Checks how picture paths inside a label are rewritten when its folder changes from kFrom to kTo.
 * The tests go from a single path (movedPath), through the JSON list of elements (movedElements),
 * to a whole label with its background (movedInto). Lists are built with ribbonTransformTool and
 * read back through sources(), so the checks look at parsed elements and not at raw JSON. Whatever
 * does not point into the old folder has to come back unchanged.
 */
#include "pages/edit/provider/save/label_folder_pictures.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"

#include <gtest/gtest.h>

namespace {

// The name is one letter repeated, so adding another "a" gives a different folder that has this
// one as its prefix.
const QString kFrom = QStringLiteral("/data/TemplateLocal/") + QString(40, QLatin1Char('a'));
const QString kTo = QStringLiteral("/data/TemplateLocal/") + QString(40, QLatin1Char('b'));

// The picture sources of the elements of `ribbonData`, in list order; "?" for an element that
// is no picture.
QStringList sources(const QString& ribbonData)
{
    QStringList out;
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(ribbonData);
    // EXPECT is used because ASSERT cannot return from a function with a value. The check after it
    // keeps a failed result from being dereferenced.
    EXPECT_TRUE(wrappers.ok());
    if (!wrappers.ok())
        return out;
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        // The first star opens the result and the second the optional inside it, so both are
        // tested beforehand. An element that fails to read, reads as nothing or is of another kind
        // ends as "?".
        const auto* image = model.ok() && model->has_value() ? std::get_if<ImageRibbonModel>(&**model) : nullptr;
        out << (image ? image->imageSrc : QStringLiteral("?"));
    }
    return out;
}

} // namespace

TEST(LabelFolderPicturesTest, APathIsMovedOnlyWhenItNamesAFileInsideTheFolder)
{
    // A path moves only if it starts with the folder, then a slash, then a name. The bare folder
    // stays, with or without its slash, and so does a web address that holds the folder further
    // on. A doubled slash after the folder becomes a single one.
    const struct {
        QString path;
        QString moved;
    } cases[] = {
        {kFrom + QStringLiteral("/photo.png"), kTo + QStringLiteral("/photo.png")},
        {kFrom + QStringLiteral("/sub/photo 2.png"), kTo + QStringLiteral("/sub/photo 2.png")},
        {kFrom + QStringLiteral("//photo.png"), kTo + QStringLiteral("/photo.png")},
        // A folder whose name begins with the same letters is another folder.
        {kFrom + QStringLiteral("a/photo.png"), kFrom + QStringLiteral("a/photo.png")},
        {kFrom, kFrom},
        {kFrom + QLatin1Char('/'), kFrom + QLatin1Char('/')},
        {QStringLiteral("/elsewhere/photo.png"), QStringLiteral("/elsewhere/photo.png")},
        {QStringLiteral("https://example.test") + kFrom + QStringLiteral("/photo.png"),
         QStringLiteral("https://example.test") + kFrom + QStringLiteral("/photo.png")},
        {QStringLiteral("assets/images/img.jpg"), QStringLiteral("assets/images/img.jpg")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(LabelFolderPictures::movedPath(c.path, kFrom, kTo), c.moved);
    }
}

TEST(LabelFolderPicturesTest, EveryPictureOfTheFolderIsMovedAndEveryOtherElementKept)
{
    TextRibbonModel text;
    // This text contains the old folder's path, so a plain search and replace over the JSON would
    // damage it. The comparison of data further down catches that.
    text.content = kFrom + QStringLiteral(" is only a text here");
    EditRibbonBaseModel textWrapper = ribbonTransformTool().getRibbonBaseModel(text);
    const QList<EditRibbonBaseModel> wrappers{
        makeBaseImageModel(kFrom + QStringLiteral("/one.png"), 10, 10),
        textWrapper,
        makeBaseImageModel(QStringLiteral("https://example.test/two.png"), 10, 10),
        makeBaseImageModel(kFrom + QStringLiteral("/three.png"), 10, 10),
    };
    const QString ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    const QString moved = LabelFolderPictures::movedElements(ribbonData, kFrom, kTo);
    EXPECT_EQ(sources(moved), (QStringList{kTo + QStringLiteral("/one.png"), QStringLiteral("?"),
                                           QStringLiteral("https://example.test/two.png"), kTo + QStringLiteral("/three.png")}));
    const auto read = ribbonTransformTool().getRibbonDataToModel(moved);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 4);
    EXPECT_EQ(read->at(1).data, textWrapper.data);
    // Nothing to move: the very text comes back.
    EXPECT_EQ(LabelFolderPictures::movedElements(moved, kFrom, kTo), moved);
}

TEST(LabelFolderPicturesTest, AListThatDoesNotReadIsGivenBackAsItIs)
{
    const QString picture = kFrom + QStringLiteral("/one.png");
    const QString listed = ribbonTransformTool().getRibbonBaseModelToJson({makeBaseImageModel(picture, 10, 10)});
    // Four broken shapes: the list without its last character, the same with a stray comma before
    // the bracket, a lone object, and an array holding a string where an element belongs. Each
    // contains a path that would match, yet none may be partly rewritten.
    for (const QString& text : {listed.chopped(1), listed.chopped(1) + QStringLiteral(",]"), QStringLiteral("{\"imageSrc\":\"") + picture + QStringLiteral("\"}"),
                                QStringLiteral("[\"") + picture + QStringLiteral("\"]")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(LabelFolderPictures::movedElements(text, kFrom, kTo), text);
    }
}

TEST(LabelFolderPicturesTest, TheBackgroundPictureMovesWithTheElements)
{
    TemplateModel label = makeTemplateModel(QStringLiteral("Pictured"));
    label.bgColorImgStr = kFrom + QStringLiteral("/bg.png");
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({makeBaseImageModel(kFrom + QStringLiteral("/one.png"), 10, 10)});
    const TemplateModel moved = LabelFolderPictures::movedInto(label, kFrom, kTo);
    EXPECT_EQ(moved.bgColorImgStr, kTo + QStringLiteral("/bg.png"));
    EXPECT_EQ(sources(moved.ribbonData), QStringList{kTo + QStringLiteral("/one.png")});
    // The name stands for the fields without a path, which are carried over to the returned label.
    EXPECT_EQ(moved.name, label.name);
}
