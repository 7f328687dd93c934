/*
 * Checks how the template widget's records are read from JSON: which keys may be missing, what
 * value then stands in, and which wrong types make the whole read fail. The readers return a
 * result that has to be tested with ok() before its value is used. The last test covers the text
 * keys of an upload outcome instead.
 */
#include "pages/template_widget/model/category_model.h"
#include "pages/template_widget/model/label_model.h"
#include "pages/template_widget/model/template_details.h"
#include "pages/template_widget/model/template_size_model.h"
#include "pages/template_widget/model/upload_template_ret.h"

#include <gtest/gtest.h>

namespace {

ModelResult<TemplateDetails> details(const char* json)
{
    return TemplateDetails::fromJson(Json::parse(json));
}

TEST(TemplateDetails, DefaultsAndRequiredKeys)
{
    const auto row = details(R"({"id":1,"preview":"p","name":"n","width":50,"height":30})");
    ASSERT_TRUE(row.ok());
    // A missing isLengthFixed reads as 1, while version and userId fall back to 0.
    EXPECT_EQ(row->isLengthFixed, 1);
    EXPECT_EQ(row->version, 0);
    EXPECT_EQ(row->userId, 0);
    EXPECT_EQ(row->device, QString());
    EXPECT_EQ(row->width, 50.0);
    // Comparing the start of the text pins the key order and the number format: a width read from
    // the integer 50 is written as 50.0.
    EXPECT_TRUE(JsonText::encode(row->toJson())
                    .startsWith(QStringLiteral(R"({"id":1,"preview":"p","name":"n","width":50.0,"height":30.0,"version":0,)")))
        << JsonText::encodeUtf8(row->toJson());

    // These objects each have one thing wrong, so a failure points to a single rule.
    struct Case {
        const char* name;
        const char* json;
    } failing[] = {
        {"hasBg as a number", R"({"id":1,"preview":"p","name":"n","width":1,"height":1,"hasBg":1})"},
        {"no preview", R"({"id":1,"name":"n","width":1,"height":1})"},
        {"no name", R"({"id":1,"preview":"p","width":1,"height":1})"},
        {"width as text", R"({"id":1,"preview":"p","name":"n","width":"1","height":1})"},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(details(c.json).ok());
    }
    // What toJson() writes, filled-in defaults included, has to pass the reader's own checks and
    // give an equal record.
    const auto back = TemplateDetails::fromJson(row->toJson());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, *row);
}

TEST(LabelModel, EmptyObjectAndWrongTypes)
{
    const auto empty = LabelModel::fromJson(Json::object());
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, LabelModel{});
    EXPECT_TRUE(empty->modelTypeList.isEmpty());
    // A boolean hasBg is refused here, whereas TemplateDetails refuses the number 1, so the two
    // readers cannot share one conversion.
    EXPECT_FALSE(LabelModel::fromJson(Json::parse(R"({"hasBg":true})")).ok());
    EXPECT_TRUE(empty->toString().startsWith(QStringLiteral("LabelModel(labelWidth: 0.0, labelHeight: 0.0")));
}

TEST(CategoryModel, OptionalParents)
{
    const auto category = CategoryModel::fromJson(Json::parse(R"({"id":3,"name":"x","children":[]})"));
    ASSERT_TRUE(category.ok());
    EXPECT_EQ(category->pid, 0);
    EXPECT_EQ(category->parentId, 0);
    // The numeric parents fall back to 0, but the name and image stay empty optionals, so their
    // absence remains visible.
    EXPECT_FALSE(category->parentName.has_value());
    EXPECT_FALSE(category->image.has_value());
    // The children key is required even for a leaf, which sends an empty list.
    EXPECT_FALSE(CategoryModel::fromJson(Json::parse(R"({"id":3,"name":"x"})")).ok());
}

TEST(TemplateSizeModel, Reading)
{
    const auto size = TemplateSizeModel::fromJson(Json::parse(R"({"width":50,"height":30.5,"idString":"s"})"));
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(*size, (TemplateSizeModel{50, 30.5, QStringLiteral("s"), false}));
    // idString has no default: without it the size is not read at all.
    EXPECT_FALSE(TemplateSizeModel::fromJson(Json::parse(R"({"width":50,"height":30})")).ok());
}

TEST(UploadTemplateRet, KeysAndText)
{
    EXPECT_EQ(upload_template_ret::toString(UploadTemplateRet::noimage), QStringLiteral("UploadTemplateRet.noimage"));
    EXPECT_EQ(upload_template_ret::titleKey(UploadTemplateRet::noimage), QStringLiteral("uploadFailed"));
    EXPECT_EQ(upload_template_ret::messageKey(UploadTemplateRet::noimage), QStringLiteral("imageFileBad"));
    // QString() compares equal to an empty string, so this accepts either form of "no message".
    EXPECT_EQ(upload_template_ret::messageKey(UploadTemplateRet::canUpload), QString());
    EXPECT_EQ(upload_template_ret::titleKey(UploadTemplateRet::success), QStringLiteral("uploadSuccess"));
}

} // namespace
