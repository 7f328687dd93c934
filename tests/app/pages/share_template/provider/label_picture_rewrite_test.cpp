#include "pages/share_template/provider/label_picture_rewrite.h"

#include "pages/edit/models/model_transform_tool.h"

#include <gtest/gtest.h>

namespace {

using LabelPictureRewrite::Placement;

EditRibbonBaseModel wrapper(const QString& data, RibbonType type, int position)
{
    EditRibbonBaseModel w = ribbonTransformTool().makeBaseModel(data, int(type));
    w.position = position;
    return w;
}

EditRibbonBaseModel picture(const QString& source, int position)
{
    ImageRibbonModel model;
    model.imageSrc = source;
    model.width = 10 + position;
    return wrapper(imageRibbonModelToJson(model), RibbonType::image, position);
}

EditRibbonBaseModel text(const QString& content, int position)
{
    TextRibbonModel model;
    model.content = content;
    return wrapper(textRibbonModelToJson(model), RibbonType::text, position);
}

QString sourceOf(const EditRibbonBaseModel& w)
{
    return imageRibbonModelFromJson(w.data)->imageSrc;
}

// A label whose text repeats a picture's path, with a path that JSON writes escaped, an
// address that stays, and an element sharing a picture's layer position.
class LabelPictures : public ::testing::Test {
protected:
    const QString plain = QStringLiteral("/data/TemplateLocal/a/pic.png");
    const QString quoted = QStringLiteral("/data/TemplateLocal/a/say \"hi\"\\1.png");
    QList<EditRibbonBaseModel> list{
        text(QStringLiteral("see /data/TemplateLocal/a/pic.png"), 0),
        picture(plain, 1),
        picture(QStringLiteral("https://cdn.example/x.png"), 2),
        picture(quoted, 3),
        text(QStringLiteral("same layer"), 1),
    };
};

TEST_F(LabelPictures, LocalPicturesInListOrder)
{
    // Through the stored text and back, as a label's element list is read.
    const auto read = ribbonTransformTool().getRibbonDataToModel(ribbonTransformTool().getRibbonBaseModelToJson(list));
    ASSERT_TRUE(read.ok());
    const auto pictures = LabelPictureRewrite::localPictures(*read);
    ASSERT_TRUE(pictures.ok());
    EXPECT_EQ(*pictures, (QList<LabelLocalPicture>{{1, plain}, {3, quoted}}));
}

TEST_F(LabelPictures, RewrittenPicturesMoveToTheEndAndNothingElseChanges)
{
    const auto out = LabelPictureRewrite::withAddresses(
        list, {{1, QStringLiteral("https://s/p1.png")}, {3, QStringLiteral("https://s/p2.png")}}, Placement::movedToEnd);
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out->size(), 5);
    EXPECT_EQ((*out)[0], list[0]);  // the text naming the path is untouched
    EXPECT_EQ((*out)[1], list[2]);
    EXPECT_EQ((*out)[2], list[4]);  // kept although it shares the first picture's layer position
    EXPECT_EQ(sourceOf((*out)[3]), QStringLiteral("https://s/p1.png"));
    EXPECT_EQ(sourceOf((*out)[4]), QStringLiteral("https://s/p2.png"));
    EXPECT_EQ((*out)[3].position, 1);
    EXPECT_EQ((*out)[4].position, 3);
    EXPECT_EQ((*out)[3].ribbonUUID, list[1].ribbonUUID);
    // Everything else of the picture stays.
    ImageRibbonModel expected = *imageRibbonModelFromJson(list[1].data);
    expected.imageSrc = QStringLiteral("https://s/p1.png");
    EXPECT_EQ(*imageRibbonModelFromJson((*out)[3].data), expected);
    // No local path is left in the written list.
    const QString written = ribbonTransformTool().getRibbonBaseModelToJson(*out);
    const auto again = LabelPictureRewrite::localPictures(*ribbonTransformTool().getRibbonDataToModel(written));
    EXPECT_TRUE(again->isEmpty());
}

TEST_F(LabelPictures, InPlaceKeepsTheOrder)
{
    const auto out = LabelPictureRewrite::withAddresses(list, {{3, QStringLiteral("https://s/p2.png")}}, Placement::inPlace);
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out->size(), 5);
    for (int i : {0, 1, 2, 4})
        EXPECT_EQ((*out)[i], list[i]);
    EXPECT_EQ(sourceOf((*out)[3]), QStringLiteral("https://s/p2.png"));
}

TEST_F(LabelPictures, AnIndexThatNamesNoPictureIsAnError)
{
    for (qsizetype index : {qsizetype(0), qsizetype(5), qsizetype(-1)})
        EXPECT_FALSE(LabelPictureRewrite::withAddresses(list, {{index, QStringLiteral("https://s")}}, Placement::inPlace).ok());
}

} // namespace
