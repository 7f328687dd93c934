/*
 * Runs the printer settings channel from the app's call to the stored CUPS default: call() joins
 * an app channel and a host channel over one messenger, with the runner's own handler on the host
 * side. A test that expects the dialog first queues a zero timer, which fires inside the dialog's
 * event loop and answers it. The two tests that open the dialog need a real queue and skip when
 * the environment names none. Results are read back both through the runner's loader and straight
 * from CUPS.
 */
#include "runner/printer_settings_channel.h"

#include "runner/cups_printer.h"
#include "runner/host_messenger.h"
#include "runner/printer_properties_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

using namespace engine;

namespace {

// The tests store destination defaults, which CUPS writes to $HOME/.cups/lpoptions: they get a
// home of their own, set before anything asks CUPS, so the runner's own file is never touched.
struct OwnHome {
    // The real home comes from the password database rather than from HOME, so it is still known
    // after HOME has been replaced.
    OwnHome()
        : realHome(::getpwuid(::getuid()) ? ::getpwuid(::getuid())->pw_dir : "")
    {
        // Members are built before this body runs, so the temporary folder already exists when its
        // path goes into the environment.
        qputenv("HOME", QFile::encodeName(dir.path()));
    }
    QTemporaryDir dir;
    std::string realHome;
};
// A namespace-scope object is built before main() runs the tests; it lives until exit, when
// QTemporaryDir removes the folder.
const OwnHome ownHome;

QByteArray userOptionsFile()
{
    QFile file(QFile::decodeName(std::getenv("HOME")) + QStringLiteral("/.cups/lpoptions"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The reply lands in a local variable through a reference, so the answer has to arrive before this
// returns. When none comes, an error with the code "no reply" stands in, and the caller's own
// checks fail instead of reading an empty optional.
MethodReply call(const std::string& method, const EncodableValue& arguments)
{
    // Declared first and so destroyed last: both channels refer to the messenger.
    runner::HostMessenger messenger;
    MethodChannel host(messenger, runner::kPrinterSettingsChannel);
    host.setMethodCallHandler(runner::handlePrinterSettingsCall);
    MethodChannel app(messenger, runner::kPrinterSettingsChannel);
    std::optional<MethodReply> reply;
    app.invokeMethod(method, arguments, [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(reply) << "the host answers before the call returns";
    return reply.value_or(MethodReply::failure({"no reply", "", {}}));
}

// Takes any EncodableValue, not just a string, so that tests can send a number or a null as the
// name.
EncodableValue nameArgument(EncodableValue name)
{
    return EncodableMap{{EncodableValue("printerName"), std::move(name)}};
}

void expectInvalidArgument(const MethodReply& reply)
{
    // A failed ASSERT leaves only this helper; it keeps the error fields from being judged on a
    // reply that is no error.
    ASSERT_EQ(reply.kind, MethodReply::Kind::Error);
    EXPECT_EQ(reply.error.code, "Invalid argument");
    EXPECT_EQ(reply.error.message, "printerName is required");
    EXPECT_TRUE(reply.error.details.isNull());
}

// The queue the test command sets up; without it the CUPS round trips cannot run.
const char* cupsQueue()
{
    return std::getenv("QV_CUPS_QUEUE");
}

// Asks CUPS directly, so a stored value is confirmed without the runner's own reading code. An
// unknown printer and an option that is not set both give an empty string.
std::string storedOption(const std::string& printer, const std::string& option)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
    if (!dest)
        return {};
    const char* value = cupsGetOption(option.c_str(), dest->num_options, dest->options);
    // Copied before cupsFreeDests, since the value points into the destination's memory.
    std::string result = value ? value : "";
    cupsFreeDests(1, dest);
    return result;
}

// Drives the dialog once it is open: picks another choice of `option` and confirms or cancels.
void answerDialog(const std::string& option, bool confirm, std::string* chosen)
{
    // Must be queued before the call that opens the dialog, because that call blocks in the
    // dialog's event loop. The lambda copies the `chosen` pointer, so the string behind it has to
    // outlive the timer.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<runner::PrinterPropertiesDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "the settings dialog is open";
        QComboBox* box = dialog->choiceBox(option);
        ASSERT_TRUE(box) << option;
        ASSERT_GT(box->count(), 1);
        // Steps to the next choice and wraps round: of 3 choices, index 2 becomes (2 + 1) % 3 = 0.
        // With more than one choice this is a different entry from the current one.
        box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        *chosen = box->currentData().toString().toStdString();
        confirm ? dialog->accept() : dialog->reject();
    });
}

void confirmUntouched()
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<runner::PrinterPropertiesDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "the settings dialog is open";
        dialog->accept();
    });
}

} // namespace

TEST(PrinterSettingsChannel, TheTestsHaveAHomeOfTheirOwn)
{
    ASSERT_TRUE(ownHome.dir.isValid());
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home);
    EXPECT_EQ(std::string(home), QFile::encodeName(ownHome.dir.path()).toStdString());
    EXPECT_NE(std::string(home), ownHome.realHome);
}

TEST(PrinterSettingsChannel, ConfirmingUntouchedStoresNothing)
{
    if (!cupsQueue())
        GTEST_SKIP() << "QV_CUPS_QUEUE not set (scripts/test.sh sets up the PDF queue)";
    const std::string printer = cupsQueue();
    const auto before = runner::loadPrinterOptions(printer);
    ASSERT_TRUE(before) << "CUPS knows " << printer;
    // Compared byte for byte below, so rewriting the file with equal values in another layout
    // would fail too.
    const QByteArray file = userOptionsFile();

    confirmUntouched();
    EXPECT_EQ(call("openPrinterSettings", nameArgument(EncodableValue(printer))).kind, MethodReply::Kind::Success);
    EXPECT_EQ(userOptionsFile(), file);
    const auto after = runner::loadPrinterOptions(printer);
    ASSERT_TRUE(after);
    // Must hold before the loop, which uses the same index in both lists.
    ASSERT_EQ(after->size(), before->size());
    for (size_t i = 0; i < before->size(); ++i)
        EXPECT_EQ((*after)[i].current, (*before)[i].current) << (*before)[i].name;
}

// Walks through wrong arguments, a wrong method name and an unknown printer. No dialog answer is
// queued here, so each call has to return without opening one.
TEST(PrinterSettingsChannel, ReplyTable)
{
    EXPECT_EQ(call("openPrinterSettings", nameArgument(EncodableValue(int64_t(42)))).kind, MethodReply::Kind::Error);
    expectInvalidArgument(call("openPrinterSettings", nameArgument(EncodableValue(int64_t(42)))));
    // A null name, a map without the expected key and an argument that is no map all count as a
    // missing name.
    expectInvalidArgument(call("openPrinterSettings", nameArgument(EncodableValue())));
    expectInvalidArgument(call("openPrinterSettings", EncodableMap{{EncodableValue("printer"), EncodableValue("x")}}));
    expectInvalidArgument(call("openPrinterSettings", EncodableValue("QvTestPdf")));
    // Method names are case sensitive: the argument is valid here, yet the lower-case name is not
    // implemented.
    EXPECT_EQ(call("openprintersettings", nameArgument(EncodableValue("x"))).kind, MethodReply::Kind::NotImplemented);

    // An unknown printer opens nothing and still succeeds.
    const MethodReply unknown = call("openPrinterSettings", nameArgument(EncodableValue("No Such Printer Ω")));
    ASSERT_EQ(unknown.kind, MethodReply::Kind::Success);
    EXPECT_EQ(unknown.value, EncodableValue(true));
}

// An empty string is still a string, so it is not an invalid argument: the caller sees success and
// the complaint goes to stderr. The captured text is compared whole, so any further stderr output
// during the call fails the test.
TEST(PrinterSettingsChannel, EmptyNameIsReportedAndSucceeds)
{
    testing::internal::CaptureStderr();
    const MethodReply reply = call("openPrinterSettings", nameArgument(EncodableValue(std::string())));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid printer name.\n");
    ASSERT_EQ(reply.kind, MethodReply::Kind::Success);
    EXPECT_EQ(reply.value, EncodableValue(true));
}

TEST(PrinterSettingsChannel, ConfirmedSettingsBecomeTheDestinationDefaults)
{
    if (!cupsQueue())
        GTEST_SKIP() << "QV_CUPS_QUEUE not set (scripts/test.sh sets up the PDF queue)";
    const std::string printer = cupsQueue();
    auto options = runner::loadPrinterOptions(printer);
    ASSERT_TRUE(options) << "CUPS knows " << printer;
    const auto media = std::find_if(options->begin(), options->end(), [](const auto& o) { return o.name == "media"; });
    ASSERT_NE(media, options->end()) << "the PDF queue reports its media";
    const std::string before = media->current;

    std::string cancelled;
    answerDialog("media", false, &cancelled);
    EXPECT_EQ(call("openPrinterSettings", nameArgument(EncodableValue(printer))).kind, MethodReply::Kind::Success);
    // Uses the position found in the first load, which relies on the options coming back in the
    // same order.
    EXPECT_EQ(runner::loadPrinterOptions(printer)->at(media - options->begin()).current, before)
        << "a cancel changes nothing";

    std::string chosen;
    answerDialog("media", true, &chosen);
    const MethodReply reply = call("openPrinterSettings", nameArgument(EncodableValue(printer)));
    ASSERT_EQ(reply.kind, MethodReply::Kind::Success);
    EXPECT_EQ(reply.value, EncodableValue(true));
    // Without this, a choice equal to the old value would let the next check pass with nothing
    // stored.
    EXPECT_NE(chosen, before);
    EXPECT_EQ(storedOption(printer, "media"), chosen);

    // Leave the queue as it was.
    ASSERT_TRUE(runner::storePrinterDefaults(printer, {{"media", before}}));
}
