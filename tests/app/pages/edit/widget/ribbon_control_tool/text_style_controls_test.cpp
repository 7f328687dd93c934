/*
 * Checks the style controls that the text, serial number and date panels share: number fields,
 * arrangement, alignment, bold and the font picker. Each test selects an element, finds a control
 * by the caption above it, operates it with real mouse or key events, advances the clock and then
 * reads back the style, the frame and the step count. The three element kinds have different view
 * models, so their records are first copied into one common struct. The font catalogue runs on
 * fakes, and its shared providers are reset around each test.
 */
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"

#include "app/l10n/memory_key_value_store.h"
#include "app/pages/edit/provider/net/fake_font_services.h"
#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "pub/font_select_list_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"
#include "widget/qty/input_num_widget.h"
#include "widget/views/label_widget.h"

#include <QLayout>

namespace {

// The fields of the three element kinds that the style controls edit.
struct Style {
    double fontSize = 0;
    double wordSpacing = 0;
    double lineSpacing = 0;
    QString font;
    bool isBold = false;
    int textDir = 0;
    int textAlignment = 0;
};

// Works for any model with fields of these names. The initialisers must keep the order of Style's
// fields: the three spacing and size values are all doubles, so swapping two would compile and
// compare the wrong ones.
template <class Model>
Style styleOf(const Model& m)
{
    return {m.fontSize, m.wordSpacing, m.lineSpacing, m.font, m.isBold, m.textDir, m.textAlignment};
}

enum class Kind { text, serial, time };

class TextStyleControlsTest : public ElementPanelFixture {
protected:
    // The fake font services are installed before the providers are reset, so whatever is built
    // next uses them and nothing carries over from an earlier test. The text element comes with
    // the base page; only the serial (stored kind 11) and the date (stored kind 5) are added here.
    TextStyleControlsTest()
    {
        overlay = new OverlayService(page.get());
        setOverlayService(overlay);
        installFontCatalogServices({fonts, std::make_shared<FakeFontDownloader>(), store,
                                    [](const QString&, const QString&) { return true; }});
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        serial = add(R"({"x":2,"y":12,"width":30,"height":5,"fontSize":3,"startValue":"01","incrementValue":1})", 11);
        time = add(R"({"x":2,"y":20,"width":40,"height":5,"fontSize":3,"dateFormat":1,"dateFormatType":1,"timeFormat":0,)"
                   R"("timeFormatType":0,"timestamp":1700000000,"realTime":false})",
                   5);
    }
    // The providers are dropped before the fake services are replaced by empty ones, so that they
    // do not outlive what they were built on.
    ~TextStyleControlsTest() override
    {
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        installFontCatalogServices({});
        setOverlayService(nullptr);
    }

    std::shared_ptr<EditRibbonBaseWidget> viewOf(Kind kind) const
    {
        return kind == Kind::text ? textView() : kind == Kind::serial ? serial : time;
    }
    // Tries the view types in turn and takes the last one as given, so a further Kind needs a
    // branch of its own here and in viewOf.
    Style style(Kind kind) const
    {
        const auto view = viewOf(kind);
        if (auto t = std::dynamic_pointer_cast<EditTextRibbonWidget>(view))
            return styleOf(t->textViewModel()->lastState());
        if (auto s = std::dynamic_pointer_cast<EditSerialRibbonWidget>(view))
            return styleOf(s->textViewModel()->lastState());
        return styleOf(std::dynamic_pointer_cast<EditTimeRibbontWidget>(view)->textViewModel()->lastState());
    }
    // Hides the fixture's template of the same name and returns a plain QWidget, since the three
    // kinds have different panel classes. Events must run after the selection before the host's
    // panel is read.
    QWidget* panelOf(Kind kind)
    {
        select({viewOf(kind)});
        QCoreApplication::processEvents();
        return page->board()->propertyPanel()->findChild<PropertyPanelHost*>()->panel();
    }
    // The control that stands right under the caption of `key`.
    template <class Control>
    static Control* under(QWidget* panel, const char* key)
    {
        // Captions are compared in their translated form, so the lookup follows the current
        // language.
        for (auto* caption : panel->findChildren<LabelWidget*>()) {
            if (caption->text() != kitText(QString::fromLatin1(key)))
                continue;
            // The control is taken from the layout item after the caption. It is either that
            // widget itself or somewhere inside it. A caption that is last, or is followed by an
            // item without a widget, is passed over and the search goes on; null means nothing was
            // found.
            QLayout* layout = caption->parentWidget()->layout();
            const int at = layout->indexOf(caption);
            QWidget* next = at >= 0 && at + 1 < layout->count() ? layout->itemAt(at + 1)->widget() : nullptr;
            if (auto* control = qobject_cast<Control*>(next))
                return control;
            if (next)
                return next->findChild<Control*>();
        }
        return nullptr;
    }
    // Returns null when the panel has no number field under that caption, which callers assert on.
    static QLineEdit* numberField(QWidget* panel, const char* key)
    {
        auto* frame = under<InputNumFrame>(panel, key);
        return frame ? frame->input()->field() : nullptr;
    }
    QSizeF frameSize(Kind kind) const
    {
        const EditRibbonLocationModel f = frameOf(viewOf(kind));
        return {f.width, f.height};
    }

    OverlayService* overlay = nullptr;
    std::shared_ptr<FakeFontService> fonts = std::make_shared<FakeFontService>();
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<EditRibbonBaseWidget> serial;
    std::shared_ptr<EditRibbonBaseWidget> time;
};

// Each entry of the three number fields is clamped, rounded to one decimal in the text and date
// panels only, and leaves one undo step.
TEST_F(TextStyleControlsTest, NumberFieldsRoundTypedValuesOnlyInTheTextAndDatePanels)
{
    struct Case {
        Kind kind;
        const char* name;
        bool rounds;
    };
    const Case panels[] = {{Kind::text, "text", true}, {Kind::serial, "serial", false}, {Kind::time, "date", true}};
    // Holds both possible results of one input, and a member pointer that says which Style field
    // receives it.
    struct Entry {
        const char* key;
        const char* typed;
        double rounded;
        double exact;
        double Style::*field;
    };
    // Each field gets one value with two decimals and one outside its range. Typing 3.27 as text
    // size stores 3.3 in the text panel but 3.27 in the serial panel; 45 stores the limit 40 in
    // both.
    const Entry entries[] = {
        {"editor_textSize", "3.27", 3.3, 3.27, &Style::fontSize},
        {"editor_textSize", "45", 40, 40, &Style::fontSize},
        {"editor_wordSpacing", "2.27", 2.3, 2.27, &Style::wordSpacing},
        {"editor_wordSpacing", "9", 5, 5, &Style::wordSpacing},
        {"editor_lineSpacing", "-2.27", -2.3, -2.27, &Style::lineSpacing},
        {"editor_lineSpacing", "-7", -5, -5, &Style::lineSpacing},
    };
    for (const Case& p : panels) {
        QWidget* panel = panelOf(p.kind);
        ASSERT_TRUE(panel) << p.name;
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(p.name) + " " + e.key + " " + e.typed);
            QLineEdit* field = numberField(panel, e.key);
            ASSERT_TRUE(field);
            const int before = steps();
            enter(field, QString::fromLatin1(e.typed));
            clock.advance(200);
            // The member pointer picks the edited field from a freshly read style, so one check
            // serves all three fields.
            EXPECT_DOUBLE_EQ(style(p.kind).*e.field, p.rounds ? e.rounded : e.exact);
            EXPECT_EQ(steps(), before + 1);
        }
        // No minus sign where the field cannot go below 0.
        for (const char* key : {"editor_textSize", "editor_wordSpacing"}) {
            QLineEdit* field = numberField(panel, key);
            // With everything selected, an accepted minus would become the first character. Line
            // spacing is left out because it goes down to -5.
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("-"));
            EXPECT_FALSE(field->text().startsWith(QLatin1Char('-'))) << p.name << " " << key;
            QTest::keyClick(field, Qt::Key_Escape);
            field->clearFocus();
        }
        // Lets anything still pending be recorded before the next panel starts counting its steps.
        clock.advance(200);
    }
}

// Turning between horizontal and vertical exchanges the frame's sides before the fit; leaving
// arc only raises them to at least 32.
TEST_F(TextStyleControlsTest, TheArrangementSwitchExchangesTheSidesOnlyBetweenHorizontalAndVertical)
{
    QWidget* panel = panelOf(Kind::text);
    auto* arrangement = under<SegmentSwitch>(panel, "editor_textDirection");
    ASSERT_TRUE(arrangement);
    // The frame as the switch leaves it: a vertical text is fitted after the next frame.
    QSizeF chosen;
    // Clicks a segment and notes the frame before any time passes, then lets the later fit and the
    // step happen. The switch is looked up again at the end because the panel may have been
    // rebuilt by then.
    const auto choose = [&](int segment) {
        QTest::mouseClick(arrangement, Qt::LeftButton, {}, arrangement->segmentRect(segment).center());
        chosen = frameSize(Kind::text);
        clock.advance(200);
        QCoreApplication::processEvents();
        arrangement = under<SegmentSwitch>(panelOf(Kind::text), "editor_textDirection");
    };
    const QSizeF horizontal = frameSize(Kind::text);
    // The exchange can only be told from an unchanged frame if the text starts out wider than
    // high.
    ASSERT_GT(horizontal.width(), horizontal.height());
    int before = steps();
    choose(1);
    EXPECT_EQ(style(Kind::text).textDir, 1);
    // The old height becomes the width, raised to 32 if smaller, and the old width becomes the
    // height: a frame of 40 by 5 would turn into 32 by 40.
    EXPECT_EQ(chosen, QSizeF(std::max(horizontal.height(), 32.0), horizontal.width()));
    EXPECT_EQ(steps(), before + 1);

    const QSizeF vertical = frameSize(Kind::text);
    choose(0);
    EXPECT_EQ(style(Kind::text).textDir, 0);
    // Only the width is checked on the way back, after the fit; it must be the former height,
    // again raised to 32 if smaller.
    EXPECT_DOUBLE_EQ(frameSize(Kind::text).width(), std::max(vertical.height(), 32.0));

    choose(2);
    ASSERT_EQ(style(Kind::text).textDir, 2);
    // An arc frame wider than high: leaving arc keeps the width.
    textView()->localtionViewModel()->updateSize(QSizeF(150, 20));
    // Read after the frame was set directly, so that only the switch away from arc is counted.
    before = steps();
    choose(0);
    EXPECT_EQ(style(Kind::text).textDir, 0);
    // Had the sides been exchanged here too, the width would be 32, from the height of 20 raised
    // to the minimum.
    EXPECT_DOUBLE_EQ(frameSize(Kind::text).width(), 150);
    EXPECT_EQ(steps(), before + 1);
}

// Bold and alignment leave the frame as it is; font size and line spacing fit it to the text.
TEST_F(TextStyleControlsTest, StyleAndAlignmentKeepTheFrameAndSizesReFitIt)
{
    // Three lines are needed because line spacing shows only between lines. The content is set
    // past the panel, so the frame is fitted by hand before its size is taken as the reference.
    auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(textView());
    text->textViewModel()->updateContent(QStringLiteral("One\nTwo\nThree"));
    text->updateSizeAfterChangeContent();
    clock.advance(200);
    QWidget* panel = panelOf(Kind::text);
    const QSizeF start = frameSize(Kind::text);

    int before = steps();
    // The first style button is the bold one.
    QTest::mouseClick(panel->findChildren<StyleBtn*>().at(0), Qt::LeftButton);
    auto* alignment = under<SegmentSwitch>(panel, "editor_textAlignment");
    ASSERT_TRUE(alignment);
    QTest::mouseClick(alignment, Qt::LeftButton, {}, alignment->segmentRect(2).center());
    clock.advance(200);
    EXPECT_TRUE(style(Kind::text).isBold);
    EXPECT_EQ(style(Kind::text).textAlignment, 2);
    EXPECT_EQ(frameSize(Kind::text), start);
    // No time passes between the two clicks, yet each must leave a step of its own rather than
    // being merged into one.
    EXPECT_EQ(steps(), before + 2);

    // 5 is the upper limit of the field. More space between lines may only add height, so the
    // width has to stay the same.
    enter(numberField(panel, "editor_lineSpacing"), QStringLiteral("5"));
    clock.advance(200);
    const QSizeF spaced = frameSize(Kind::text);
    EXPECT_DOUBLE_EQ(spaced.width(), start.width());
    EXPECT_GT(spaced.height(), start.height());

    enter(numberField(panel, "editor_textSize"), QStringLiteral("8"));
    clock.advance(200);
    // Compared with the frame after the spacing change, not with the starting one, so the growth
    // comes from the font size alone.
    EXPECT_GT(frameSize(Kind::text).height(), spaced.height());
}

// Picking the "System Font" row stores an empty font name, and the picker shows "System Font".
TEST_F(TextStyleControlsTest, PickingTheSystemFontStoresAnEmptyName)
{
    // The entry for Kai is stored before any list is opened; the test itself never completes a
    // download, yet the pick must take effect.
    store->addKeyValue(QStringLiteral("font_db_Kai"), QStringLiteral("/f/Kai.ttf"));
    // Lives outside the loop because the catalogue's first page is requested once for all three
    // panels and must be answered once.
    bool answered = false;
    for (Kind kind : {Kind::text, Kind::serial, Kind::time}) {
        SCOPED_TRACE(int(kind));
        QWidget* panel = panelOf(kind);
        auto* picker = panel->findChild<FontSelectListWidget*>();
        ASSERT_TRUE(picker);
        // Opens the list, clicks one row and closes what is left open. A failed ASSERT in here
        // leaves only the lambda, not the test.
        const auto pick = [&](int row) {
            QTest::mouseClick(picker, Qt::LeftButton);
            // The catalogue asks for its first page once; the list offers the system font and Kai.
            if (fonts->pages.size() == 1 && !answered) {
                answered = true;
                fonts->pages[0].done(QList<FontModel>{font(7, QStringLiteral("Kai"), QStringLiteral("http://127.0.0.1:9/kai.png"))});
            }
            auto* list = qobject_cast<FontSelectList*>(overlay->dialogContent(overlay->dialogTags().front()));
            ASSERT_TRUE(list);
            ASSERT_EQ(list->rowCount(), 2);
            QTest::mouseClick(list->row(row), Qt::LeftButton, {}, QPoint(60, 10));
            clock.advance(200);
            // Closing each dialog makes sure that the front tag belongs to the new list on the
            // next pick.
            while (!overlay->dialogTags().isEmpty())
                overlay->dismiss(overlay->dialogTags().back());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The pick may have replaced the picker widget, and the checks below read its
            // displayed text, so the pointer is renewed.
            picker = panel->findChild<FontSelectListWidget*>();
        };
        int before = steps();
        // Kai (row 1) is picked first so that the system font (row 0) is a real change afterwards;
        // on a font name that is already empty, the second pick would prove nothing.
        pick(1);
        EXPECT_EQ(style(kind).font, QStringLiteral("Kai"));
        EXPECT_EQ(picker->displayText().trimmed(), QStringLiteral("Kai"));
        EXPECT_EQ(steps(), before + 1);

        before = steps();
        pick(0);
        EXPECT_EQ(style(kind).font, QString());
        EXPECT_EQ(picker->displayText().trimmed(), kitText(QStringLiteral("editor_systemFont")));
        EXPECT_EQ(steps(), before + 1);
    }
}

} // namespace
