/*
 * Keeps one sample JSON text for each element kind and builds whole label documents from these
 * samples. The table is the single source: tests read its rows directly, while both label
 * functions go through one helper that wraps the rows and cycles through them. Row order therefore
 * decides which kinds a short label contains, and some tests also pick rows by index.
 */
#include "element_fixtures.h"

#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/model_transform_tool.h"

// One table cell, written as a macro because only string literals can be joined to their
// neighbours at compile time; a variable could not be spliced into the table row below. The table
// sample uses it six times, as three rows of two cells, with the "],[" pieces closing one row and
// opening the next.
#define CELL                                                                                                    \
    R"({"content":"","contentW":15.0,"contentH":5.0,"antiWhite":false,"textAlignment":1,"isBold":false,)"       \
    R"("isUnderline":false,"font":"","fontSize":3.0,"isStrikethrough":false,"wordSpacing":0.0,"lineSpacing":1.0,)" \
    R"("isObliqueness":false,"mergeText":null,"joinModel_position":[]})"

const std::vector<ElementFixture>& elementFixtures()
{
    // Built on the first call and kept for the whole run, so references and pointers to the rows
    // stay valid. Each text is compared character by character with what the maker writes, so key
    // order and number form matter: 5.0 is not 5. requiredKeys must be exact too, because one test
    // expects a failure for each key listed and then expects success with all the others removed.
    // Barcode and qrcode must stay at indexes 3 and 4, where another test looks them up.
    static const std::vector<ElementFixture> fixtures = {
        {"text", 1,
         R"({"x":5.0,"y":5.0,"width":28.0,"height":4.4,"fontSize":3.0,"content":"双击输入内容","isLock":false,)"
         R"("font":"","isBold":false,"textAlignment":1,"textDir":0,"isObliqueness":false,"rotation":0.0,)"
         R"("wordSpacing":0.0,"lineSpacing":0.0,"isUnderline":false,"isStrikethrough":false,"antiWhite":false,)"
         R"("angel":0.0,"excelFileName":"","excelColumnName":"","excelColumCoordinate":""})",
         {}},
        {"serial", 11,
         R"({"width":30.0,"height":4.4,"x":2.0,"y":2.0,"rotation":0.0,"isLock":false,"prefix":"","startValue":"01",)"
         R"("incrementValue":1,"suffix":"","textDir":0,"textAlignment":1,"isBold":false,"isStrikethrough":false,)"
         R"("isObliqueness":false,"timestamp":1700000000,"lineSpacing":0.0,"font":"","angel":0.0,"antiWhite":false,)"
         R"("wordSpacing":0.0,"isUnderline":false,"fontSize":3.0})",
         {"width", "height", "x", "y"}},
        {"time", 5,
         R"({"x":5.0,"y":5.0,"width":25.0,"height":4.4,"isLock":false,"textDir":0,"rotation":0.0,"dateFormat":1,)"
         R"("dateFormatType":1,"timeFormat":0,"timeFormatType":0,"realTime":false,"timestamp":0,"isUnderline":false,)"
         R"("fontSize":2.0,"angel":0.0,"isObliqueness":false,"lineSpacing":0.0,"wordSpacing":0.0,"isBold":false,)"
         R"("font":"","isStrikethrough":false,"textAlignment":1,"antiWhite":false})",
         {"x", "y", "width", "height"}},
        {"barcode", 2,
         R"({"x":0.0,"y":0.0,"width":20.0,"height":10.0,"content":"1234567890","codeString":"","rotation":0.0,)"
         R"("encondingType":1,"fontSize":2.4,"isLock":false,"style":2,"wordSpacing":1,"excelFileName":"",)"
         R"("excelColumnName":"","excelColumCoordinate":""})",
         {"x", "y", "width", "height", "content", "encondingType"}},
        {"qrcode", 3,
         R"({"x":5.0,"y":5.0,"width":10.0,"height":10.0,"content":"1234567890","encodingType":1,"isLock":false,)"
         R"("rotation":0.0,"excelFileName":"","excelColumnName":"","excelColumCoordinate":""})",
         {"x", "y", "width", "height", "content", "encodingType"}},
        {"image", 7,
         R"({"x":5.0,"y":5.0,"width":10.0,"height":10.0,"rotation":0.0,"imageSrc":"assets/images/img.jpg",)"
         R"("brightness":50,"contrast":50,"extraFlags":0,"imageMode":0,"isLock":false,"imageBlackNum":0,)"
         R"("imageDanceNum":127,"imageStyle":1})",
         {"x", "y", "width", "height", "imageSrc", "brightness", "contrast", "extraFlags", "imageMode"}},
        {"frame", 4,
         R"({"x":2.0,"y":2.0,"width":20.0,"height":9.0,"rotation":0.0,"imageSrc":"http://f/1.png","brightness":0,)"
         R"("contrast":0,"isMirror":false,"extraFlags":0,"imageMode":0,"isLock":false,"imageBlackNum":0,)"
         R"("imageDanceNum":127,"imageStyle":1})",
         {"x", "y", "width", "height", "imageSrc", "brightness", "contrast", "extraFlags", "imageMode"}},
        {"resource", 6,
         R"({"x":2.0,"y":2.0,"width":20.0,"height":20.0,"imageSrc":"http://r/1.png","isMirror":false,"imageMode":0,)"
         R"("brightness":0,"contrast":0,"extraFlags":0,"rotation":0.0,"isLock":false})",
         {"x", "y", "width", "height", "imageSrc"}},
        {"shape", 9,
         R"({"x":2.0,"y":2.0,"width":10.0,"height":10.0,"rotation":0.0,"shape":2,"isDotted":false,)"
         R"("lineThickness":0.3,"lineGap":0.4,"isLock":false,"isFilled":false})",
         {"x", "y", "width", "height", "shape"}},
        {"line", 10,
         R"({"y":5.0,"x":5.0,"width":20.0,"height":1.25,"lineThickness":0.4,"lineGap":0.4,"rotation":0.0,)"
         R"("isLock":false,"shape":6,"isFilled":false,"isDotted":false})",
         {"x", "y", "width", "height", "lineThickness", "lineGap", "shape"}},
        {"table", 8,
         R"({"x":1.0,"y":1.0,"width":20.0,"height":10.0,"isLock":false,"rotation":0.0,"dataArray":[[)" CELL "," CELL
         "],[" CELL "," CELL "],[" CELL "," CELL R"(]],"antiWhite":false,"boardW":0.4})",
         {"x", "y", "width", "height", "dataArray"}},
        {"excel", 13, R"({"fileName":"","seletedIndexs":[],"sheetName":"","firstRowSelected":true,"md5":""})", {}},
    };
    return fixtures;
}

namespace {

// Element i takes row i modulo the table size and gets position i. With twelve rows, i = 14 gives
// 14 % 12 = 2, the time sample, at position 14. A count of zero gives a label with an empty
// element list.
QString labelWith(int count)
{
    QList<EditRibbonBaseModel> wrappers;
    const auto& fixtures = elementFixtures();
    for (int i = 0; i < count; ++i) {
        const ElementFixture& f = fixtures[size_t(i) % fixtures.size()];
        EditRibbonBaseModel wrapper;
        // The sample goes in as text: the wrapper carries its element as a JSON string, and type
        // tells the reader which record to decode it into.
        wrapper.data = QString::fromUtf8(f.makerJson);
        wrapper.position = i;
        wrapper.type = f.type;
        wrappers.append(wrapper);
    }
    TemplateModel label = makeTemplateModel(QStringLiteral("fixture"));
    // A fixed time keeps this field the same from run to run.
    label.createTime = QStringLiteral("2024-03-05 14:07:09");
    // The wrappers have to be written into ribbonData before the label is serialised, since the
    // label's JSON is made from the fields as they stand.
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return templateModelToJson(label);
}

} // namespace

// With the count equal to the table size the index never wraps, so each kind appears exactly once,
// and a new row is picked up without a change here.
QString labelWithEveryKind()
{
    return labelWith(int(elementFixtures().size()));
}

// Short labels do not cover all kinds: 10 elements stop before table and excel. With 100 elements,
// 100 = 8 * 12 + 4, so the first four kinds appear nine times and the rest eight.
QString labelWithElements(int count)
{
    return labelWith(count);
}
