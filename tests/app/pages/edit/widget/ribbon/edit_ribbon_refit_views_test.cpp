/*
 * Builds ribbon element views without a parent and checks the frames they end up with after a
 * content change, an undo or a failed picture download. The make() template turns a model into a
 * built view by way of JSON; the tests then change the view and read its frame back through the
 * location view model. Sizes are scaled by 8 on that way, so a width of 30 reads back as 240.
 * Tests of delayed refits create a FakeClock before the view and step it by hand, so no real time
 * has to pass.
 */
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "tool/file/file_tool.h"

#include "fake_clock.h"
#include "fake_service.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QRectF kLabel(100, 200, 400, 240);

// Sends the model through JSON text and a base model to the widget factory, so a field lost on
// that way would be missing from the view too. The cast checks that the factory picked the
// expected class for the model's type.
template <class View>
std::shared_ptr<View> make(const RibbonModel& model)
{
    // Called on every make(), so no test depends on another one having run first.
    RibbonViewModels::registerAll();
    const EditRibbonBaseModel w =
        ribbonTransformTool().makeBaseModel(ribbonModelToJsonText(model), RibbonEnum::value(ribbonTypeOf(model)), 3);
    auto made = makeEditRibbonWidget(w, false, kLabel, QStringLiteral("label"));
    EXPECT_TRUE(made.ok());
    auto view = std::dynamic_pointer_cast<View>(made.value());
    EXPECT_NE(view, nullptr);
    // No label page exists here to supply the label's rectangle, so a fixed one is given. It is
    // set before build() so that it is already there while the view is being built.
    view->localtionViewModel()->labelBgRectGetter = [] { return kLabel; };
    view->build(nullptr);
    return view;
}

QRectF rectOf(const EditRibbonLocationModel& f)
{
    return QRectF(f.x, f.y, f.width, f.height);
}

// Fills the fields that the text, serial and time models share. The 20 by 1 box reads back as 160
// by 8, and that 8 is the height the refitted frames have to exceed. In these tests a textDir of 2
// is arc text and 0 is horizontal text.
template <class Model>
Model textLike(const QString& uuid, int textDir, double rotation = 0)
{
    Model m;
    m.ribbonUUID = uuid;
    m.x = 2;
    m.y = 3;
    m.width = 20;
    m.height = 1;
    m.rotation = rotation;
    m.fontSize = 4;
    m.textDir = textDir;
    return m;
}

TextRibbonModel text(const QString& uuid, int textDir, const QString& content = QStringLiteral("A text element that wraps"))
{
    TextRibbonModel m = textLike<TextRibbonModel>(uuid, textDir);
    m.content = content;
    return m;
}

SerialRibbonModel serial(const QString& uuid, int textDir)
{
    SerialRibbonModel m = textLike<SerialRibbonModel>(uuid, textDir);
    m.prefix = QStringLiteral("No. ");
    m.startValue = QStringLiteral("000123456789");
    return m;
}

TimeRibbonModel dateTime(const QString& uuid, int textDir)
{
    TimeRibbonModel m = textLike<TimeRibbonModel>(uuid, textDir);
    m.dateFormat = 12;
    m.timeFormat = 4;
    m.timestamp = 1709618829;
    return m;
}

} // namespace

TEST(ElementViewRefit, ATextContentChangeRefitsItsHeightAtTheFrameWidth)
{
    FakeClock clock;
    auto view = make<EditTextRibbonWidget>(text(QStringLiteral("refit-h"), 0));
    EditTextRibbonViewModel* holder = view->textViewModel();
    ASSERT_NE(holder, nullptr);
    // Taken before the content changes, because the refit may alter the height but has to leave
    // the width alone.
    const double width = view->localtionViewModel()->getLastState().width;
    holder->updateContent(QStringLiteral("A much longer text that no longer fits on one line of this narrow frame"));
    view->updateSizeAfterChangeContent();
    clock.advance(50);
    const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
    EXPECT_DOUBLE_EQ(f.width, width);
    // The expected height comes from the view model's own measurement at the unchanged width, so
    // the test holds whatever font metrics the machine has. The check against 8 below then proves
    // that the frame really grew.
    EXPECT_DOUBLE_EQ(f.height, holder->fitSize(width).height());
    EXPECT_GT(f.height, 8);
}

TEST(ElementViewRefit, AnArcTextTakesItsArcBoundsAfterTheDelayOfItsKind)
{
    // The make and refit of a row have to name the same view class, since refit reaches it with an
    // unchecked static_cast.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<EditRibbonBaseWidget>()> make;
        std::function<void(EditRibbonBaseWidget&)> refit;
        qint64 delay;
    };
    const Case cases[] = {
        {"text, panel", [] { return make<EditTextRibbonWidget>(text("arc-t1", 2)); },
         [](EditRibbonBaseWidget& v) { static_cast<EditTextRibbonWidget&>(v).updateSizeAfterChangeContent(); }, 50},
        {"text, in-place editor", [] { return make<EditTextRibbonWidget>(text("arc-t2", 2)); },
         [](EditRibbonBaseWidget& v) { static_cast<EditTextRibbonWidget&>(v).updateSizeAfterChangeContent(200); }, 200},
        {"serial number", [] { return make<EditSerialRibbonWidget>(serial("arc-s", 2)); },
         [](EditRibbonBaseWidget& v) { static_cast<EditSerialRibbonWidget&>(v).updateSizeAfterChangeContent(); }, 50},
        {"date and time", [] { return make<EditTimeRibbontWidget>(dateTime("arc-d", 2)); },
         [](EditRibbonBaseWidget& v) { static_cast<EditTimeRibbontWidget&>(v).updateSizeAfterChangeContent(); }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        auto view = c.make();
        // The view's own first fit after it is built (300 ms) is over before the refit starts.
        clock.advance(400);
        RibbonLocaltionViewModel* frame = view->localtionViewModel();
        const QRectF before = rectOf(frame->getLastState());
        // Set by hand, so the refit has bounds to take that differ from the current frame in both
        // width and height.
        frame->arcTextRect = QRectF(0, 0, 180, 64);
        c.refit(*view);
        // Stops one millisecond short of the delay and then adds the last one, which pins the
        // delay exactly: for the in-place editor the frame is still the old one at 199 ms and the
        // new one at 200 ms.
        clock.advance(c.delay - 1);
        EXPECT_EQ(rectOf(frame->getLastState()), before);
        clock.advance(1);
        EXPECT_EQ(rectOf(frame->getLastState()).size(), QSizeF(180, 64));
    }
}

TEST(ElementViewRefit, UndoOfATextKindRefitsTheRestoredText)
{
    FakeClock clock;
    auto t = make<EditTextRibbonWidget>(text("undo-t", 0));
    auto s = make<EditSerialRibbonWidget>(serial("undo-s", 0));
    auto d = make<EditTimeRibbontWidget>(dateTime("undo-d", 0));

    // The record carries a different UUID from the view on purpose. Only then can the check below
    // tell that the restored state kept the view's own UUID instead of taking the record's.
    TextRibbonModel recordedText = text("recorded", 0, QStringLiteral("The recorded text, long enough to wrap over several lines here"));
    recordedText.angel = 33;
    t->updateContent(recordedText);
    SerialRibbonModel recordedSerial = serial("recorded", 0);
    // The serial and time records keep their content and raise the font size from 4 to 9 instead,
    // so here the larger type is what makes the old height of 8 too small.
    recordedSerial.fontSize = 9;
    recordedSerial.angel = 33;
    s->updateContent(recordedSerial);
    TimeRibbonModel recordedTime = dateTime("recorded", 0);
    recordedTime.fontSize = 9;
    recordedTime.angel = 33;
    d->updateContent(recordedTime);

    // The clock is not advanced between the undo and these checks, so horizontal text has to be
    // refitted within updateContent() itself. A failed ASSERT leaves only this lambda, and the
    // other two views are still checked.
    const auto check = [](EditRibbonBaseWidget& view, auto* holder) {
        ASSERT_NE(holder, nullptr);
        const EditRibbonLocationModel f = view.localtionViewModel()->getLastState();
        EXPECT_DOUBLE_EQ(f.height, holder->fitSize(f.width).height());
        EXPECT_GT(f.height, 8);
        // The view model measures against the element's own frame from now on, the restored
        // record keeps the element's identity, and the summary has it.
        EXPECT_EQ(holder->locationProvider().get(), view.localtionViewModel());
        EXPECT_EQ(holder->lastState().ribbonUUID, view.ribbonUUID);
        EXPECT_EQ(view.ribbonCombinedProvider->state().text_angel, 33);
    };
    check(*t, t->textViewModel());
    check(*s, s->textViewModel());
    check(*d, d->textViewModel());

    // A record of another kind changes nothing.
    const EditRibbonLocationModel before = t->localtionViewModel()->getLastState();
    // The state is compared as well as the kind: a QR record must neither move the frame nor
    // replace the text model held in the variant.
    t->updateContent(QrRibbonModel{});
    EXPECT_EQ(t->localtionViewModel()->getLastState(), before);
    EXPECT_TRUE(std::holds_alternative<TextRibbonModel>(t->ribbonViewModel->getLastState()));
}

TEST(ElementViewRefit, UndoOfAnArcTextWaitsForItsBounds)
{
    FakeClock clock;
    auto view = make<EditTextRibbonWidget>(text("undo-arc", 2));
    view->localtionViewModel()->arcTextRect = QRectF(0, 0, 150, 90);
    // Unlike horizontal text, an arc text is not refitted within updateContent(): its frame takes
    // the arc bounds 50 ms later. The frame starts 20 × 8 = 160 wide, so a width of 150 can only
    // come from the bounds set above.
    view->updateContent(text("recorded", 2));
    clock.advance(49);
    EXPECT_NE(view->localtionViewModel()->getLastState().width, 150);
    clock.advance(1);
    EXPECT_EQ(rectOf(view->localtionViewModel()->getLastState()).size(), QSizeF(150, 90));
}

TEST(ElementViewRefit, CirculRectCentresTheArcBoundsOnTheFrame)
{
    struct Case {
        const char* name;
        int textDir;
        double rotation;
        QRectF arc;
        std::optional<QSizeF> size; // none: the frame stays
    };
    // At 0 and 180 degrees the 120 × 40 bounds are taken as they are, at 90 they become 40 × 120.
    // The 30 degree row is swapped as well, so the exchange of sides is not limited to quarter
    // turns here. Empty bounds or a textDir of 0 leave the frame untouched.
    const Case cases[] = {
        {"upright", 2, 0, QRectF(5, 5, 120, 40), QSizeF(120, 40)},
        {"upside down", 2, 180, QRectF(5, 5, 120, 40), QSizeF(120, 40)},
        {"on its side", 2, 90, QRectF(5, 5, 120, 40), QSizeF(40, 120)},
        {"slanted", 2, 30, QRectF(5, 5, 120, 40), QSizeF(40, 120)},
        {"not measured yet", 2, 0, QRectF(), std::nullopt},
        {"horizontal text", 0, 0, QRectF(5, 5, 120, 40), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = make<EditSerialRibbonWidget>(textLike<SerialRibbonModel>(QStringLiteral("circul-") + c.name, c.textDir, c.rotation));
        view->tapSelf();
        RibbonLocaltionViewModel* frame = view->localtionViewModel();
        const QRectF before = rectOf(frame->getLastState());
        frame->arcTextRect = c.arc;
        view->updateCirculRect();
        const QRectF after = rectOf(frame->getLastState());
        if (!c.size) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after.size(), *c.size);
        // The bounds start at (5, 5), but that offset must not reach the frame: the new size is
        // laid around the old centre, so the element does not drift when it is refitted.
        EXPECT_EQ(after.center(), before.center());
    }
}

TEST(ElementViewRefit, APdf417RemakeKeepsTheHeightAndTakesTheWidthOfItsContent)
{
    struct Case {
        int length;
        std::optional<double> ratio; // width / height; none keeps the width
    };
    // The three ratios fit a symbol 38 wide and 6 + length / 8 high: 16 characters give 8, none
    // give 6 and 1440 give 186. With the height kept at 64, 16 characters make the frame 64 × 38 /
    // 8 = 304 wide. One character past 1440 the width stays at 30 × 8 = 240.
    const Case cases[] = {{16, 38.0 / 8}, {0, 38.0 / 6}, {1440, 38.0 / 186}, {1441, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QrRibbonModel m;
        m.ribbonUUID = QStringLiteral("pdf417-%1").arg(c.length);
        m.encodingType = 2;
        m.content = QStringLiteral("seed");
        m.width = 30;
        m.height = 8;
        auto view = make<EditQrRibbonWidget>(m);
        ASSERT_NE(view->qrViewModel(), nullptr);
        view->remake417(QString(c.length, 'a'));
        const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
        EXPECT_DOUBLE_EQ(f.height, 64);
        EXPECT_DOUBLE_EQ(f.width, c.ratio ? 64 * *c.ratio : 240);
        ASSERT_TRUE(view->qrViewModel()->pdf417Image().has_value());
        // The frame may have a fractional width while an image cannot, so the width is cut down:
        // empty content gives 64 × 38 / 6 = 405.33 and an image 405 wide.
        EXPECT_EQ(view->qrViewModel()->pdf417Image()->size(), QSize(int(f.width), 64));
    }
    EXPECT_EQ(EditQrRibbonWidget::calculator417Size(QString(16, 'a')), QSizeF(38, 8));
    EXPECT_EQ(EditQrRibbonWidget::calculator417Size(QString()), QSizeF(38, 6));
}

TEST(ElementViewRefit, UndoRemakesOnlyAPdf417Code)
{
    QrRibbonModel m;
    m.ribbonUUID = QStringLiteral("undo-417");
    m.encodingType = 1;
    m.content = QStringLiteral("seed");
    m.width = 30;
    m.height = 8;
    auto view = make<EditQrRibbonWidget>(m);

    // The content has 16 characters, which as PDF417 would make the frame 304 wide. A width still
    // at 240 therefore shows that an encodingType of 1 is not remade.
    QrRibbonModel qr = m;
    qr.content = QString(16, 'q');
    view->updateContent(qr);
    EXPECT_DOUBLE_EQ(view->localtionViewModel()->getLastState().width, 240);
    EXPECT_FALSE(view->qrViewModel()->pdf417Image().has_value());

    // Differs from the record before it in encodingType alone, so the new width and the new image
    // can only be due to that.
    QrRibbonModel pdf = qr;
    pdf.encodingType = 2;
    view->updateContent(pdf);
    EXPECT_DOUBLE_EQ(view->localtionViewModel()->getLastState().width, 64 * 38.0 / 8);
    EXPECT_EQ(view->qrViewModel()->getContent(), QString(16, 'q'));
    EXPECT_TRUE(view->qrViewModel()->pdf417Image().has_value());
}

TEST(ElementViewRefit, AnImageWhosePictureCannotBeFetchedKeepsItsReference)
{
    QTemporaryDir home;
    // Set before configDirectory() runs, so that a cache path derived from this variable lies in
    // the temporary directory and the check for leftover files starts from an empty place.
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    fileTool().configDirectory();
    FakeService service;
    const QString src = QString::fromStdString(service.baseUrl() + "/pictures/missing.png");
    ImageRibbonModel m;
    m.ribbonUUID = QStringLiteral("image-404");
    m.imageSrc = src;
    m.width = 10;
    m.height = 10;
    auto view = make<EditImageRibbonWidget>(m);

    // Empty until the callback runs, which tells a download that has not answered yet from one
    // that answered with a failure.
    std::optional<ImageFetch::Fetched> result;
    view->downImage([&](const ImageFetch::Fetched& r) { result = r; });
    // Runs the event loop while it waits, so that the reply can be delivered, and gives up after
    // 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_FALSE(result->ok());
    EXPECT_TRUE(result->path.isEmpty());
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(view->imageViewModel()->lastState().imageSrc, src);
    // Hidden files are listed too, so a partial download left under a dot name would also be
    // noticed.
    EXPECT_TRUE(QDir(fileTool().cacheDirectoryPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A local picture is handed back as it is, without a request.
    ImageRibbonModel local = m;
    local.ribbonUUID = QStringLiteral("image-local");
    // No file is ever written at this path, so the path comes back without the picture having to
    // exist.
    local.imageSrc = home.filePath(QStringLiteral("picture.png"));
    result.reset();
    // The test's only pointer to this view is gone at the end of the statement, and the callback
    // still has to deliver its result.
    make<EditImageRibbonWidget>(local)->downImage([&](const ImageFetch::Fetched& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result->path, local.imageSrc);
    EXPECT_EQ(service.requestCount(), 1u);
}
