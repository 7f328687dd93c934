// Process entry of the host program.
#include "runner/brand.h"
#include "runner/command_line.h"
#include "runner/main_window.h"
#include "runner/quit_signals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

#include <cerrno>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Console lines reach their file or pipe as they are written, however the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // From here on an end asked for by a signal goes through the normal shutdown.
    runner::QuitSignals::install();

    // Without a display Qt would abort; say so plainly instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Quorventa_desktop needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set).\n", stderr);
        return 1;
    }
    // The application gets the command line as given. Qt gets only the program's name, so that
    // its own options (-reverse, -style, -title, -session, -platform, …) neither vanish from the
    // arguments nor reconfigure it.
    const std::vector<std::string> arguments = runner::commandLineArguments(argc, argv);
    char programName[] = "Quorventa_desktop";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    application.setQuitOnLastWindowClosed(false);
    runner::QuitSignals quitSignals;

    runner::EngineProject project;
    project.dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    project.entrypointArguments = arguments;

    runner::MainWindow window(project);

    const QString brand = runner::brandNameFromEnvironment();
    std::printf("xxxxxtitle: %s\n", qPrintable(brand));
    std::fflush(stdout);

    QIcon icon;
    const QString iconFile = runner::iconFileForBrand(brand);
    if (QFileInfo::exists(iconFile) && !QImageReader(iconFile).read().isNull()) {
        icon = QIcon(iconFile);
    } else {
        std::printf("Failed to load icon: %d\n", QFileInfo::exists(iconFile) ? EINVAL : ENOENT);
        std::fflush(stdout);
    }

    // The desktop's own sizes, so that no size is scaled from another.
    for (const QString& file : runner::desktopIconFilesForBrand(brand)) {
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }

    if (!window.Create(runner::titleForBrand(brand), {10, 10}, {1280, 720}))
        return 1;
    if (!icon.isNull())
        window.GetHandle()->setWindowIcon(icon);
    window.SetQuitOnClose(true);

    const int code = application.exec();
    window.Destroy();
    return code;
}
