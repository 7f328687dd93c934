/*
 * Checks the generated message catalogs against the key list, and the English one against its
 * exact texts. readKeyList() gives the expected keys with the number of values each takes;
 * intl::allCatalogSources() gives the raw tables, and a MessageCatalog built over a table answers
 * find() and apply(). The key list is checked first for size and order, then each table is walked
 * in step with it, so an error in the list can also show up as failures in the second test. The
 * remaining tests use the English catalog alone: plain texts, format messages, texts equal to
 * their key and service codes without an entry.
 */
#include "catalog_key_list.h"
#include "generated/intl/catalog_source.h"
#include "l10n/message_catalog.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The only keys a catalog other than the English one may lack; each language's own test
// says which of them its catalog lacks.
const QSet<QString> kMayBeAbsent{"refreshComplete", "refreshing"};

// The keys of the key list that a catalog lacks.
QSet<QString> absentKeys(const intl::CatalogSource& source)
{
    // Gathers the table's keys, then returns the names from kMayBeAbsent that are not among them.
    // Only those two names are tried, so the result holds two keys at the most. Another missing
    // key is not reported here; it shows up in the caller, where the table comes out shorter than
    // the expected list. A table that lacks only "refreshing" gives a set with that one key.
    QSet<QString> present;
    // The table is a plain array whose length is known only from count, while each key ends with a
    // zero character, which is where fromUtf16() stops when it gets no length.
    for (size_t i = 0; i < source.count; ++i)
        present.insert(QString::fromUtf16(source.entries[i].key));
    QSet<QString> absent;
    for (const QString& key : kMayBeAbsent) {
        if (!present.contains(key))
            absent.insert(key);
    }
    return absent;
}

// Searches the tables one after the other for an exact locale name and returns a pointer into the
// generated data, or nullptr when none matches. There is no fallback as in locale_name::resolve():
// "en_US" does not find "en".
const intl::CatalogSource* findSource(const QString& localeName)
{
    for (const intl::CatalogSource* source : intl::allCatalogSources()) {
        // The view lets the raw UTF-16 name be compared with the QString without building a new
        // string for each table.
        if (QStringView(source->localeName) == localeName)
            return source;
    }
    return nullptr;
}

TEST(MessageCatalogTest, KeyListHas540KeysInCodeUnitOrder)
{
    const std::vector<KeyListEntry> keys = readKeyList();
    // The number is fixed on purpose of the check: adding or removing a key means changing it here
    // and in the English test, which expects 540 keys too. A key that takes values also needs an
    // entry in the map of formats below.
    ASSERT_EQ(keys.size(), 540u);
    // Starts at 1 because each key is compared with the one before it. The comparison is strict,
    // so a key listed twice fails as well as one out of place.
    for (size_t i = 1; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].key.toStdString());
        // Code unit order is not alphabetical order. Capitals come before small letters, so
        // "NewTemplate" stands before "add", and digits are compared one by one, so
        // "editor_helpTips10" stands before "editor_helpTips2". A new key has to be placed by this
        // rule, because the next test compares the tables with the list position by position.
        EXPECT_LT(keys[i - 1].key, keys[i].key);  // QString compares UTF-16 code units
    }
    // Collects just the keys that take values. Comparing the whole map afterwards catches a format
    // key that is missing, one that was added without being listed and one whose number of values
    // changed.
    QMap<QString, int> formats;
    for (const KeyListEntry& entry : keys) {
        if (entry.valueCount)
            formats.insert(entry.key, entry.valueCount);
    }
    // The number is how many values a message takes: printHistoryPage needs 3, for the first row,
    // the last row and the total. QMap sorts its keys, so the order in which the pairs are written
    // here has no effect on the comparison.
    EXPECT_EQ(formats, (QMap<QString, int>{{"Printed", 1}, {"addTemplateLimit", 1}, {"codeWhyBoxEmpty", 2}, {"codeWhyBoxTooLarge", 2},
                                           {"codeWhyCannotEncode", 2}, {"codeWhyGenerator", 1}, {"codeWhyPdf417Rows", 1},
                                           {"codeWhyPictureEmpty", 2}, {"codeWhyPictureTooLarge", 2}, {"codeWhyTooSmall", 5},
                                           {"bindingsLostColumn", 1}, {"damagedRecordsKept", 1}, {"dataCodeMismatchRow", 2}, {"dataFolderInUse", 2}, {"dataFolderReadOnly", 2}, {"editor_elementsNotShown", 1}, {"fileNotRead", 2}, {"fileNotWritten", 2}, {"folderMissing", 1}, {"folderNotCreated", 2}, {"folderNotRead", 2}, {"maxColumnsCut", 1},
                                           {"printCopiesNotPrinted", 3}, {"printHistoryPage", 3}, {"printLabelsNotPrinted", 2},
                                           {"printLabelsQueued", 2}, {"recoveredLabelFolders", 1}, {"storageFileTooLarge", 2}, {"storageUnusable", 2}, {"tips_labelElementTooLarge", 2}, {"tips_labelTooLarge", 2}, {"tips_labelUnreadable", 1},
                                           {"versionDeffrence", 2}}));
}

TEST(MessageCatalogTest, EveryCatalogHoldsTheKeyListInOrder)
{
    const std::vector<KeyListEntry> keys = readKeyList();
    // With no tables the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(intl::allCatalogSources().empty());
    for (const intl::CatalogSource* source : intl::allCatalogSources()) {
        const QString locale = QString::fromUtf16(source->localeName);
        SCOPED_TRACE(locale.toStdString());
        // English gets an empty set and so must hold the full key list. For the other languages
        // the keys they lack from kMayBeAbsent are forgiven, and with both of them gone 540 - 2 =
        // 538 entries are expected.
        const QSet<QString> absent = locale == "en" ? QSet<QString>() : absentKeys(*source);
        // The expected entries are the key list without the forgiven keys. They are copied in list
        // order, so the entry at position i of the table has to match position i here.
        std::vector<KeyListEntry> expected;
        for (const KeyListEntry& entry : keys) {
            if (!absent.contains(entry.key))
                expected.push_back(entry);
        }
        // Equal sizes are needed before the loop, which uses one index for both arrays. A missing
        // key that is not forgiven, or an extra one, ends the test here, so the catalogs that come
        // after this one are not looked at in that run.
        ASSERT_EQ(source->count, expected.size());
        for (size_t i = 0; i < source->count; ++i) {
            const intl::CatalogEntry& entry = source->entries[i];
            SCOPED_TRACE(expected[i].key.toStdString());
            EXPECT_EQ(QString::fromUtf16(entry.key), expected[i].key);
            // A translation has to take as many values as the key list says. Callers pass the same
            // values whatever the language, so a text that dropped or gained one would not fit
            // them.
            EXPECT_EQ(entry.valueCount, expected[i].valueCount);
            // An entry with an empty text would pass the key and count checks above, so it needs a
            // check of its own.
            EXPECT_FALSE(QString::fromUtf16(entry.text).isEmpty());
        }
        // The raw table is known to match by now, unless an expectation above has failed. Building
        // the catalog from the same table tests the second half of the path, from a key through
        // find() to the finished text.
        const MessageCatalog catalog(*source);
        EXPECT_EQ(catalog.localeName(), locale);
        // find() gives nullptr for an unknown key, so the pointer is checked before the next line
        // uses it.
        ASSERT_NE(catalog.find("printHistoryPage"), nullptr);
        // This message reads the same in all the catalogs, so one expected text serves the whole
        // loop. The values 1, 10 and 15 land in the order given.
        EXPECT_EQ(catalog.find("printHistoryPage")->apply({1, 10, 15}), "1 - 10(15)");
        ASSERT_NE(catalog.find("appName"), nullptr);
        // The program's name stays untranslated in each catalog.
        EXPECT_EQ(catalog.find("appName")->apply(), "quorventa");
        // Keys match to the letter. A capital B here, or the trailing blank in the next line, must
        // not find "button_ok".
        EXPECT_EQ(catalog.find("Button_ok"), nullptr);
        EXPECT_EQ(catalog.find("button_ok "), nullptr);
    }
}

TEST(MessageCatalogTest, EnglishTextsAsTheyStand)
{
    const intl::CatalogSource* source = findSource("en");
    ASSERT_NE(source, nullptr);
    const MessageCatalog english(*source);
    // The table size was compared with the key list before; this one counts what the catalog
    // itself reports, so entries lost while it is built would show.
    EXPECT_EQ(english.keys().size(), 540);
    // Rows for messages that take no values; those that do are tested separately below. Both
    // columns must agree with the catalog to the character, since find() does not accept near
    // spellings and the texts are compared whole: "eidtor_toolPrint" and "editor_lineGap" have to
    // keep their different beginnings, and editor_helpTips19 has two blanks before "desktop".
    // Several keys may share a text, as "all" and "all_tag" do, and each still needs its own
    // entry. Changing an English text means changing its row here.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
    {"Add20columns", "Add up to 20 columns"},
    {"Add20rows", "Add up to 20 rows"},
    {"Copied_to_clipboard", "Copied to Clipboard"},
    {"NetworkCode0", "Unknown Error"},
    {"NetworkCode2001", "User Already Exists"},
    {"NetworkCode2002", "System Error"},
    {"NetworkCode2003", "User Does Not Exist"},
    {"NetworkCode2004", "Incorrect Password"},
    {"NetworkCode2005", "Current Password is Incorrect"},
    {"NetworkCode2006", "Too Many Operations. Please Try Again Later."},
    {"NetworkCode2007", "Verification Code Error"},
    {"NetworkCode2008", "Email Server is Busy. Please Try Again Later."},
    {"NetworkCode2009", "Data Does Not Exist/No Access Permission"},
    {"NetworkCode2018", "Error Parsing This File. Please Reupload."},
    {"NetworkCode2021", "This account is already bound"},
    {"NetworkCode4002", "Login Expired. Please Log In Again."},
    {"NetworkCode4003", "Avatar Cannot Exceed 200KB"},
    {"NetworkCode4004", "System Error"},
    {"NetworkCode500", "System Error"},
    {"NetworkCode6", "Network Error. Please Refresh and Try Again."},
    {"NewTemplate", "Create New Template"},
    {"ShortCutKeyBold", "Blacken Element Font"},
    {"ShortCutKeyCope", "Copy Element"},
    {"accountAlreadyBound", "This account is already bound"},
    {"add", "Add"},
    {"addBindContent", "Add bound content"},
    {"addColumnName", "Add column name"},
    {"all", "All"},
    {"all_tag", "All"},
    {"angel", "Angle"},
    {"appName", "quorventa"},
    {"barcodeTips", "This barcode type only supports numbers, uppercase/lowercase letters and some special characters such as:"},
    {"barcodeTips_codabar", "Digits and these signs only, optionally between a start and a stop letter:"},
    {"barcodeTips_code39", "Digits, capital letters, the space and these signs only:"},
    {"barcodeTips_ean13", "Digits only. The first 12 are used, missing ones become zeros, and the check digit is added."},
    {"barcodeTips_ean8", "Digits only. The first 7 are used, missing ones become zeros, and the check digit is added."},
    {"barcodeTips_itf", "Digits only: up to 15, completed with zeros in front and the check digit, or 16 with their check digit."},
    {"barcodeTips_upca", "Digits only. The first 11 are used, missing ones become zeros, and the check digit is added."},
    {"barcodeTips_upce", "Digits only. The first 6 are used, and fewer are completed with zeros."},
    {"bind", "Bind"},
    {"bindData", "Bind data"},
    {"bindExcelData", "Bind Excel Data"},
    {"binding", "Binding..."},
    {"bound", "Already bound"},
    {"button_cancel", "Cancel"},
    {"button_checkFile", "View"},
    {"button_clean", "Clear"},
    {"button_create", "New"},
    {"button_import", "Import"},
    {"button_next", "Next"},
    {"button_noSave", "Not saved"},
    {"button_ok", "OK"},
    {"button_save", "Save"},
    {"cannotUnbindReason", "Currently, it is the only login method for this account and cannot be unbound. To unbind, please bind an email first"},
    {"change", "Change the paper"},
    {"changeImage", "Change image"},
    {"column", "Column"},
    {"columnName", "Column name"},
    {"columnWidth", "Column Width"},
    {"confirmUnbind", "Are you sure to unbind?"},
    {"content", "Content"},
    {"crop", "Crop"},
    {"cropImage", "Crop image"},
    {"currentDate", "Current Time"},
    {"currentPage", "Current Page"},
    {"currentPageNum", "Current Page Number"},
    {"customRange", "Custom Range"},
    {"custom_template", "Custom Blank Label Paper"},
    {"dataCodeMismatch", "The data in this column does not conform to the code specification"},
    {"downLoadInstall", "Downloading Update..."},
    {"eachPageNum", "Lines Per Page"},
    {"edit", "Edit"},
    {"editTemplateContent", "Edit template content"},
    {"editor_FreeScaling", "Freeform Scaling"},
    {"editor_ProportionalScaling", "Scale Proportionally"},
    {"editor_Serial", "Serial Number"},
    {"editor_SerialBeginValue", "Start Value"},
    {"editor_SerialIncrementValue", "Increment Value"},
    {"editor_SerialPrefix", "Prefix"},
    {"editor_SerialSuffix", "Suffix"},
    {"editor_autoFit", "Adaptive"},
    {"editor_changeImage", "Replace Image"},
    {"editor_customNewTemplate", "Custom Blank Label Paper"},
    {"editor_helpTips1", "Double-click to enter content"},
    {"editor_helpTips10", "[Ctrl + C] and [Ctrl + V] can quickly copy and paste a control, even across templates"},
    {"editor_helpTips11", "The width setting of the template depends not only on the printing paper but also on the printer's maximum printable width"},
    {"editor_helpTips12", "If an extra sheet of paper is always printed when printing label paper, try reducing the label height by 2mm"},
    {"editor_helpTips13", "Before printing the template, install the printer driver first"},
    {"editor_helpTips14", "Alignment guides can automatically respond to alignment operations when controls are moved"},
    {"editor_helpTips15", "The layout grid allows for more precise placement of controls"},
    {"editor_helpTips16", "If the printer does not output paper or freezes when printing a specific template, check if the set template width is too large"},
    {"editor_helpTips17", "When setting up multi-column printing, only design a single label, and note that the label width should also be set to the width of a single label"},
    {"editor_helpTips18", "[Ctrl + P] can quickly print the current template"},
    {"editor_helpTips19", "Share the template sharing password with friends, and enter the shared password in the  desktop editor to quickly access the shared template"},
    {"editor_helpTips2", "[Ctrl + A] can quickly select all elements"},
    {"editor_helpTips20", "Hold [Ctrl] to enter multi-select mode for controls, and click on a blank area to automatically exit multi-select mode"},
    {"editor_helpTips21", "After reducing the template size, try zooming the template view to find controls that were originally at the edge of the template"},
    {"editor_helpTips22", "Content outside the template area will not be printed"},
    {"editor_helpTips23", "Selecting the PDF Generator printer can save the print content as a PDF file"},
    {"editor_helpTips3", "If a control is covered and cannot be selected, try the layer function"},
    {"editor_helpTips4", "Zoom the touchpad with two fingers or hold [Ctrl] and scroll the mouse wheel to quickly zoom the template view"},
    {"editor_helpTips5", "If text content needs to be frequently replaced, try the Excel import function"},
    {"editor_helpTips6", "The Excel function supports files in .xls, .xlsx, and .csv formats"},
    {"editor_helpTips7", "Before merging tables, first enable multi-select mode in the right property menu"},
    {"editor_helpTips8", "When moving controls, if you don't want to accidentally touch other controls, try the lock function"},
    {"editor_helpTips9", "[Ctrl + Delete] can quickly delete all selected controls"},
    {"editor_lineGap", "Dashed Line Interval"},
    {"editor_lineSpacing", "Line Spacing"},
    {"editor_lineType", "Line Style"},
    {"editor_lineWidth", "Line Width"},
    {"editor_noSelectRibbon", "No Editable Controls Selected"},
    {"editor_position", "Position:"},
    {"editor_rationTemplate", "Rotate Template"},
    {"editor_resetScale", "Restore Ratio"},
    {"editor_scalingMode", "Scaling Method"},
    {"editor_shapeFill", "Interior Fill"},
    {"editor_systemFont", "System Font"},
    {"editor_templateCableRotation", "Paper Output Direction"},
    {"editor_templateDevice", "Device Model"},
    {"editor_templateHeight", "Template Height"},
    {"editor_templateName", "Template Name"},
    {"editor_templatePaper", "Paper Type"},
    {"editor_templateSetting", "Template Settings"},
    {"editor_templateSize", "Template size:"},
    {"editor_templateWidth", "Template Width"},
    {"editor_textAlignment", "Alignment"},
    {"editor_textContent", "Content"},
    {"editor_textDirection", "Character Arrangement"},
    {"editor_textFamily", "Font"},
    {"editor_textPosition", "Text Position"},
    {"editor_textSize", "Font Size"},
    {"editor_textSyle", "Style"},
    {"editor_timeFormat", "Time Format"},
    {"editor_timeType", "Time Type"},
    {"editor_type", "Type"},
    {"editor_wordSpacing", "Spacing"},
    {"eidtor_distributeHorizontally", "Divide Horizontally"},
    {"eidtor_distributeVertically", "Divide Vertically"},
    {"eidtor_moveBottom", "Move to Bottom"},
    {"eidtor_moveDownOneLayer", "Move Down One Layer"},
    {"eidtor_moveTop", "Move to Top"},
    {"eidtor_moveUpOneLayer", "Move Up One Layer"},
    {"eidtor_printPreview", "Print Preview"},
    {"eidtor_printerName", "Printer"},
    {"eidtor_printerNum", "Number of Copies"},
    {"eidtor_printerSize", "Label Size"},
    {"eidtor_ribbonBarcode", "Barcode"},
    {"eidtor_ribbonExcel", "Excel"},
    {"eidtor_ribbonFrame", "Border"},
    {"eidtor_ribbonGraffiti", "Doodle"},
    {"eidtor_ribbonImage", "Image"},
    {"eidtor_ribbonLine", "Line"},
    {"eidtor_ribbonMaterial", "Icon"},
    {"eidtor_ribbonQRCode", "QR Code"},
    {"eidtor_ribbonShape", "Shape"},
    {"eidtor_ribbonTable", "Table"},
    {"eidtor_ribbonText", "Text"},
    {"eidtor_ribbonTime", "Time"},
    {"eidtor_templateName", "Label Name"},
    {"eidtor_toolCopy", "Copy"},
    {"eidtor_toolDelete", "Delete"},
    {"eidtor_toolLabeSet", "Template Settings"},
    {"eidtor_toolLock", "Lock"},
    {"eidtor_toolMirror", "Mirror Image"},
    {"eidtor_toolNewTemolate", "New"},
    {"eidtor_toolSaveOther", "Save As"},
    {"endTime", "End Time"},
    {"fileLimit300KB", "File Limit 300KB"},
    {"followerSystemLanguage", "Follow System Language"},
    {"freeCrop", "Free Crop"},
    {"getTemplate", "Get Template"},
    {"history", "History"},
    {"homeMenuType_printHistory", "Print Logs"},
    {"home_NetTemplate", "Public Templates"},
    {"home_search", "Search"},
    {"imageExceedsSize", "Please select a picture smaller than 10M"},
    {"imageFileBad", "The file resource is missing, you can try to edit and repair or delete it directly"},
    {"imageFiles", "Images"},
    {"index", "Serial Number"},
    {"inputShareCode", "Please Enter the Sharing Password in the Input Box"},
    {"labelCopyNotStored", "The copy could not be stored in the database"},
    {"labelNotStored", "The label could not be stored in the database"},
    {"labelStoreNotOpen", "The label store is not open"},
    {"lastUse", "Recent"},
    {"libraryNotWritten", "The label library could not be written because its database file was replaced or removed while the program was running. The label was not saved."},
    {"loadingTemplate", "Getting Template"},
    {"loding", "loading..."},
    {"mainImage", "Main image"},
    {"manualInput", "Manual input"},
    {"max2000Rows", "Only the first 2000 rows of data are displayed"},
    {"maxOpen5Template", "You Can Only Add Up to 5 Templates"},
    {"merge", "Merge"},
    {"mergeTableCell", "Merge Cells"},
    {"mulit_select", "Multi-select Mode"},
    {"myFavorites", "My collection"},
    {"noData", "No data available"},
    {"operation", "Actions"},
    {"originalImage", "Original image"},
    {"otherLoginMethods", "Other login methods"},
    {"paperValidArea", "Effective paper area"},
    {"papercodeCustom", "Customize"},
    {"previewEffect", "Preview"},
    {"previewFirstData", "Show only the preview of the first data entry"},
    {"printHistoryNotStored", "The print history entry could not be stored"},
    {"printRange", "Print Range"},
    {"recove", "Restore"},
    {"recover_interrupted", "The last restore was interrupted. The templates it had added were removed again; restore the backup file once more."},
    {"recover_loding", "Parsing File..."},
    {"reset", "Reset"},
    {"ribbonMenuLayer", "Layer"},
    {"ribbonMenuRotate", "Rotation"},
    {"rotate0", "Rotate 0 degrees"},
    {"rotate180", "Rotate 180 degrees"},
    {"rotate270", "Rotate 270 degrees"},
    {"rotate90", "Rotate 90 degrees"},
    {"rowHeight", "Row Height"},
    {"saveAsJPG", "JPG Image (.jpg)"},
    {"saveAsNewTemplate", "New Template"},
    {"saveAsPDF", "PDF"},
    {"saveAsPNG", "PNG Image (.png)"},
    {"selectBindContent", "Select content to bind"},
    {"selectBindData", "Please select data to bind"},
    {"selectData", "Select Data"},
    {"selectDeviceModel", "Select model"},
    {"selectPaper", "Select paper"},
    {"setCustomDate", "Set Custom Time"},
    {"setting_deleteing", "Deleting..."},
    {"setting_title", "Settings"},
    {"shareTemplate", "Share Template"},
    {"storageDamaged", "The database files are damaged."},
    {"supportedFileFormatsXlsXlsxCsv", "Supports .xls, .xlsx, .csv file formats, with a file size not exceeding 300KB"},
    {"supportedFileFormatsXlsxCsv", "Supports .xlsx, .csv file formats, with a file size not exceeding 300KB"},
    {"table_cell", "Cell"},
    {"tagertData", "Fixed Time"},
    {"templateCellMenuType_copy", "Copy"},
    {"templateCellMenuType_down", "Download"},
    {"templateCellMenuType_print", "Print"},
    {"templateCellMenuType_rename", "Rename"},
    {"tips", "Prompt"},
    {"tips_cantMoveLockRiobbon", "Locked Element - Dragging Prohibited"},
    {"tips_nameNotNull", "Name cannot be empty"},
    {"tips_nullContent", "No Content Available"},
    {"tips_nullTemplate", "No Templates Available"},
    {"tips_plsLogin", "Please Log In First"},
    {"tips_registerSuccess", "Login Successful"},
    {"tips_saving", "Saving..."},
    {"tips_updating", "Updating..."},
    {"transcode", "Transcode"},
    {"type", "Type"},
    {"unMergeTableCell", "Split Cells"},
    {"unbind", "Unbind"},
    {"user_freeGet", "Get Free"},
    {"user_hintContant", "Please Enter Content"},
    {"user_hintPleasePassword", "Please Enter a Password (6-20 Characters)"},
    {"user_notice", "Announcements"},
    {"user_passwordNotice", "Please Enter 6-20 Characters"},
    {"xlsTips", ".xls requires network"},
        {"endTime", "End Time"},
        {"startTime", "Start Time"},
        {"eidtor_toolPrint", "Print"},
        {"eidtor_toolSave", "Save"},
        {"eidtor_toolUndo", "Undo"},
        {"eidtor_toolRedo", "Redo"},
        {"eidtor_toolRotation", "Rotate"},
        {"eidtor_toolUnLock", "Unlock"},
        {"eidtor_toolAlignedLine", "Alignment Guides"},
        {"eidtor_toolGridLine", "Grid Layout"},
        {"editBindData", "Edit Bound Data"},
        {"changeDataSource", "Change Data Source"},
        {"needSaveTemplate", "Is the template saved?"},
        {"tips_saveSuccess", "Save Successful"},
        {"printFailedRetry", "Printing failed, please try again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Message* message = english.find(QString::fromUtf8(c.key));
        // A missing key ends the test at once, because message is dereferenced below. The trace
        // names the key that was not found.
        ASSERT_NE(message, nullptr);
        // A plain message must not be marked as a format, which is why apply() can be called
        // without values on the next line.
        EXPECT_FALSE(message->isFormat());
        EXPECT_EQ(message->apply(), QString::fromUtf8(c.text));
    }
}

TEST(MessageCatalogTest, EnglishFormatMessages)
{
    const MessageCatalog english(*findSource("en"));
    // Each row gives the values in the order the message takes them. That order carries meaning:
    // versionDeffrence takes the offered version and then the current one, and swapping them would
    // still give a sentence, but the wrong one. Strings and numbers may be mixed, as QVariantList
    // holds both. The sizes for storageFileTooLarge lie at 2^31 and one above it, past what a
    // signed 32-bit integer can hold, and LL gives them a type that QVariant takes on every
    // platform. Not every format key has a row here; codeWhyTooSmall, with its five values, is
    // checked by count only.
    const struct {
        const char* key;
        QVariantList values;
        const char* text;
    } cases[] = {
        {"Printed", {7}, "Printed: 7"},
        {"addTemplateLimit", {5}, "You Can Only Add Up to 5 Templates"},
        {"damagedRecordsKept", {"/data/Database"},
         "Some saved records were damaged and could not be read; they are missing. A copy of the damaged database files was kept in /data/Database."},
        {"fileNotWritten", {"/data/label/template.json", "Permission denied"}, "Cannot write /data/label/template.json: Permission denied"},
        {"fileNotRead", {"/data/label/a.png", "Permission denied"}, "Cannot read /data/label/a.png: Permission denied"},
        {"folderMissing", {"/data/label"}, "The folder /data/label does not exist"},
        {"folderNotCreated", {"/data/label", "Permission denied"}, "Cannot create the folder /data/label: Permission denied"},
        {"folderNotRead", {"/data/label", "Permission denied"}, "Cannot read the folder /data/label: Permission denied"},
        {"storageFileTooLarge", {2147483649LL, 2147483648LL}, "The database file holds 2147483649 bytes, more than the 2147483648 it may hold."},
        {"maxColumnsCut", {1024}, "This file has a sheet with more columns than can be imported. Only the first 1024 columns are imported."},
        {"printHistoryPage", {11, 20, 57}, "11 - 20(57)"},
        {"recoveredLabelFolders", {"/data/Recovered"}, "Label folders that could not be read were moved to /data/Recovered."},
        {"versionDeffrence", {"2.0.1", "1.2.0"},
         "2.0.1 is Now Available. Your Current Version is 1.2.0. Do You Want to Download It Now?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Message* message = english.find(QString::fromLatin1(c.key));
        ASSERT_NE(message, nullptr);
        // The counterpart of the check on plain messages: an entry that takes values has to say
        // so. addTemplateLimit with 5 gives the same words as the plain message maxOpen5Template,
        // so the finished text alone could not tell the two kinds apart.
        EXPECT_TRUE(message->isFormat());
        EXPECT_EQ(message->apply(c.values), QString::fromUtf8(c.text));
    }
}

TEST(MessageCatalogTest, NoEnglishTextIsItsRawKey)
{
    // keyLookup() answers with the key itself when it finds nothing, so an entry whose text equals
    // its key would look just like a missing one. This test keeps such entries out of the English
    // table, apart from the listed words.
    const intl::CatalogSource* source = findSource("en");
    ASSERT_NE(source, nullptr);
    // Words that are at once a key and their own English text.
    const QSet<QString> sameWord{"English", "Czech", "French", "German", "Italian", "Japanese", "Korean", "Polish",
                                 "Portuguese", "Russian", "Slovak", "Spanish", "Swedish", "Thai", "Arabic"};
    // Goes through the raw table and not through a list of its own, so a newly added key is
    // covered without any change here.
    for (size_t i = 0; i < source->count; ++i) {
        const QString key = QString::fromUtf16(source->entries[i].key);
        SCOPED_TRACE(key.toStdString());
        // The comparison is case-sensitive: "content" with the text "Content" passes, while
        // "English" with the text "English" is accepted only because it is listed above. A new key
        // that is also its own English text has to be added to that set.
        if (!sameWord.contains(key))
            EXPECT_NE(QString::fromUtf16(source->entries[i].text), key);
    }
}

TEST(MessageCatalogTest, ServiceCodesWithoutEntries)
{
    const MessageCatalog english(*findSource("en"));
    // These codes have no text of their own, so find() must give nullptr, and keyLookup() then
    // returns the code as it stands, which the Localize tests expect for the same five. Giving one
    // of them a text means taking it out of both lists and raising the count of 540 keys.
    for (const char* key : {"NetworkCode2012", "NetworkCode2015", "NetworkCode2016", "NetworkCode2020", "NetworkCode4001"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(english.find(QString::fromLatin1(key)), nullptr);
    }
}

} // namespace
