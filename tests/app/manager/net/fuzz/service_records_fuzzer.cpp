// Fuzz target of the service's replies: the envelope, then its payload read as each record kind
// the service sends, as one value, as a list and as a page of rows. A record that reads must
// write a JSON text that reads again.
#include "manager/net/response_base.h"
#include "pages/auth/model/country_model.h"
#include "pages/auth/model/third_code_model.h"
#include "pages/auth/model/user_model.h"
#include "pages/edit/models/net/cloud_excel_item.h"
#include "pages/edit/models/net/font_model.h"
#include "pages/edit/models/net/materia_data_model.h"
#include "pages/edit/models/net/resource_data.h"
#include "pages/edit/models/net/resource_item.h"
#include "pages/edit/models/net/resource_list_response.h"
#include "pages/edit/models/net/resource_type.h"
#include "pages/edit/models/net/resource_type_list_response.h"
#include "pages/home/model/banner_response.h"
#include "pages/home/model/printer_info_model.h"
#include "pages/home/model/printing_height_list.h"
#include "pages/home/model/version_model.h"
#include "pages/share_template/model/ali_yun_oss_model_response.h"
#include "pages/share_template/model/share_code_by_dev_id_model.h"
#include "pages/share_template/model/share_code_by_id_model.h"
#include "pages/template_widget/model/category_model.h"
#include "pages/template_widget/model/label_model.h"
#include "pages/template_widget/model/label_type_model.h"
#include "pages/template_widget/model/template_details.h"
#include "pages/template_widget/model/template_size_response.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts instead of throwing, so that a broken round trip ends the process and the fuzzer records
// the input. It also works in builds where assert is compiled out.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Adapts a record's fromJson, which returns a result object, to the plain reader function that the
// decoders in exercise take.
template <class Record>
Record readOrThrow(const Json& json)
{
    return JsonText::take(Record::fromJson(json));
}

// Reads the same text in three shapes. Each reading has its own try block, so a text refused as
// one value is still tried as a list and as a page. Only ModelReadError counts as a normal
// refusal; another exception type leaves the function and stops the run.
template <class Record>
void exercise(const QString& text)
{
    try {
        const auto one = response::decode<Record>(text, &readOrThrow<Record>);
        // A reply can read well and still hold no record, so the round trip is checked only when
        // data is set.
        if (one.data) {
            // What was read writes a text that reads again.
            require(Record::fromJson(Json::parse(JsonText::encodeUtf8(one.data->toJson()))).ok());
        }
    } catch (const ModelReadError&) {
    }
    try {
        response::listDecode<Record>(text, &readOrThrow<Record>);
    } catch (const ModelReadError&) {
    }
    try {
        response::rowDataDecode<Record>(text, &readOrThrow<Record>);
    } catch (const ModelReadError&) {
    }
}

} // namespace

// Feeds one input to every record kind in turn. No state is kept between calls, so a failing input
// fails again when it is run alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Byte sequences that are not valid UTF-8 become replacement characters here, so the decoders
    // get a well-formed QString whatever the input. An input of size zero gives an empty text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise<UserModel>(text);
    exercise<CountryModel>(text);
    exercise<VersionModel>(text);
    exercise<BannerResponse>(text);
    exercise<PrinterInfoModel>(text);
    exercise<ShareCodeByIdModel>(text);
    exercise<ShareCodeByDevIdModel>(text);
    exercise<AliYunOssModelResponse>(text);
    exercise<TemplateDetails>(text);
    exercise<TemplateSizeResponse>(text);
    exercise<CategoryModel>(text);
    exercise<LabelModel>(text);
    exercise<FontModel>(text);
    exercise<ThirdCodeModel>(text);
    exercise<CloudExcelItem>(text);
    exercise<MateriaDataModel>(text);
    exercise<ResourceListResponse>(text);
    exercise<ResourceTypeListResponse>(text);
    exercise<ResourceItem>(text);
    exercise<ResourceData>(text);
    exercise<ResourceType>(text);
    exercise<LabelTypeModel>(text);
    exercise<PrintingHeightList>(text);
    return 0;
}
