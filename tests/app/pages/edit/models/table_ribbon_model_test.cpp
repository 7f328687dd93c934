// The table reader's bounds: a stored grid is checked before it is padded to a rectangle, so a
// small hostile text cannot make the reader build a huge grid.
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

// A table whose rows hold the given numbers of default cells.
QString tableText(const QList<qsizetype>& rowLengths)
{
    QString rows;
    for (qsizetype length : rowLengths) {
        QStringList cells;
        for (qsizetype c = 0; c < length; ++c)
            cells.append(QStringLiteral("{}"));
        if (!rows.isEmpty())
            rows += QLatin1Char(',');
        rows += QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QStringLiteral(R"({"x":0,"y":0,"width":10,"height":10,"dataArray":[%1]})").arg(rows);
}

// One row of n cells followed by n empty rows: padded, n × (n + 1) cells.
QString squareBomb(qsizetype n)
{
    QList<qsizetype> lengths{n};
    lengths.append(QList<qsizetype>(n, 0));
    return tableText(lengths);
}

} // namespace

TEST(TableRibbonModelTest, ShortRowsArePaddedToTheLongest)
{
    const auto table = tableRibbonModelFromJson(tableText({3, 1, 0}));
    ASSERT_TRUE(table.ok()) << table.error().message.toStdString();
    ASSERT_EQ(table->dataArray.size(), 3);
    for (const auto& row : table->dataArray)
        EXPECT_EQ(row.size(), 3);
}

TEST(TableRibbonModelTest, GridsUpToTheLimitsRead)
{
    // The editor's own largest table, and the largest the reader takes.
    EXPECT_TRUE(tableRibbonModelFromJson(tableText(QList<qsizetype>(20, 20))).ok());
    EXPECT_TRUE(tableRibbonModelFromJson(tableText(QList<qsizetype>(TableRibbonModel::kMaxRows, 1))).ok());
    EXPECT_TRUE(tableRibbonModelFromJson(tableText({TableRibbonModel::kMaxColumns})).ok());
    const qsizetype side = 100;
    static_assert(side * side <= TableRibbonModel::kMaxCells);
    EXPECT_TRUE(tableRibbonModelFromJson(tableText(QList<qsizetype>(side, side))).ok());
}

TEST(TableRibbonModelTest, GridsBeyondTheLimitsAreRefusedBeforePadding)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"rows", tableText(QList<qsizetype>(TableRibbonModel::kMaxRows + 1, 1))},
        {"columns", tableText({TableRibbonModel::kMaxColumns + 1})},
        // 200 columns and 61 rows are each within bounds; padded, they make 12,200 cells.
        {"cells once padded", tableText(QList<qsizetype>{200} + QList<qsizetype>(60, 0))},
        {"square bomb", squareBomb(3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        const auto table = tableRibbonModelFromJson(c.text);
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error().kind, ModelError::Kind::type);
        EXPECT_TRUE(table.error().message.startsWith(QStringLiteral("TableRibbonModel: \"dataArray\" ")))
            << table.error().message.toStdString();
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

TEST(TableRibbonModelTest, AHostileSharedTableFailsItsElementDecodeQuickly)
{
    // About 18 KB of label JSON that, padded, would be 9 million cells.
    EditRibbonBaseModel wrapper;
    wrapper.type = int(RibbonType::table);
    wrapper.data = squareBomb(3000);
    ASSERT_LT(wrapper.data.size(), 20'000);
    QElapsedTimer timer;
    timer.start();
    const auto decoded = EditRibbonBaseModelEX::getRibbonModel(wrapper);
    ASSERT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.error().message.contains(QStringLiteral("dataArray"))) << decoded.error().message.toStdString();
    EXPECT_LT(timer.elapsed(), 1000);
}
