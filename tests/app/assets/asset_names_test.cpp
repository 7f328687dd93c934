// Every icon and picture name the program asks for has a file under app/assets: the names
// written in the sources and the names the program puts together at run time.
#include "pages/auth/model/third_party_type.h"
#include "pages/edit/dialog/print_panel_dialog/print_panel_icon.h"
#include "pages/edit/editor_board_tool_widget/status_bar_text.h"
#include "pages/template_widget/provider/template_filter_view_model.h"
#include "widget/kit_icons.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class AssetNamesTest : public ::testing::Test {
protected:
    void SetUp() override { kit::setAssetRoot(QStringLiteral(QV_APP_DIR)); }
    void TearDown() override { kit::setAssetRoot({}); }

    static QStringList withoutFile(const QStringList& names)
    {
        QStringList missing;
        for (const QString& name : names)
            if (kit::assetFile(name).isEmpty())
                missing.append(name);
        return missing;
    }
};

// Whole names in string literals of app/; names put together from pieces ("%1", a folder)
// are covered by the run-time cases and the tool bar test.
QStringList namesInSources()
{
    static const QRegularExpression literal(QStringLiteral("\"(assets/[^\"%…]+\\.(?:png|jpe?g|svg))\""));
    QStringList names;
    QDirIterator it(QStringLiteral(QV_APP_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

TEST_F(AssetNamesTest, EveryNameWrittenInTheSourcesHasAPicture)
{
    const QStringList names = namesInSources();
    // The sources name well over a hundred pictures; a scan that finds few is broken.
    EXPECT_GT(names.size(), 100);
    EXPECT_EQ(withoutFile(names), QStringList());
}

TEST_F(AssetNamesTest, EveryNameMadeAtRunTimeHasAPicture)
{
    QStringList names;
    for (const int rotation : {0, 90, 180, 270})
        names.append(StatusBarText::printDirectionIcon(rotation));
    for (int sort = 0; sort < 4; ++sort)
        names.append(TemplateFilterViewModel::sortIcon(sort));
    for (int kind = int(PrintPanelIcon::Kind::refresh); kind <= int(PrintPanelIcon::Kind::arrowLeft); ++kind)
        names.append(PrintPanelIcon::asset(PrintPanelIcon::Kind(kind)));
    for (int type = int(ThirdPartyType::apple); type <= int(ThirdPartyType::email); ++type)
        names.append(ThirdPartyTypeEx::icon(ThirdPartyType(type)));
    EXPECT_EQ(withoutFile(names), QStringList());
}

} // namespace
