#include "app/WindowModule.h"

#include "app/CommandLine.h"
#include "app/PdfCommand.h"
#include "app/Startup.h"
#include "compare/FileNameBytes.h"
#include "store/SettingsStore.h"
#include "store/StoreLocation.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogService.h"

#include <QApplication>
#include <QTextStream>

#include <type_traits>

namespace {

// The PDF is drawn without a window: on the offscreen platform unless another one is asked for.
int runPdf(int argc, char** argv, const zorvane::CommandLine& line)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    return zorvane::writeComparisonPdfFile(line, err);
}

int runWindow(int argc, char** argv, const zorvane::CommandLine& line)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    // Docks and task bars match the window to the menu entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zorvane.Zorvane"));
    // The one connection to the store for the whole run, handed to whoever reads or writes it.
    zorvane::SettingsStore store(zorvane::StoreLocation::currentUserStore());
    zorvane::Settings settings;
    zorvane::QtDialogService dialogs;
    QStringList files;
    for (const std::string& file : line.files)
        files.append(zorvane::decodeFileName(file));
    const auto window = zorvane::startMainWindow(
        settings, store, dialogs, files,
        {zorvane::decodeFileName(line.labels[0]), zorvane::decodeFileName(line.labels[1])});
    if (!window)
        return 1;
    return QApplication::exec();
}

} // namespace

extern "C" Q_DECL_EXPORT int zorvane_window_main(int argc, char** argv,
                                                 const zorvane::CommandLine* line)
{
    // The executable and the module come from one build: the entry's type is the one it calls.
    static_assert(std::is_same_v<decltype(&zorvane_window_main), zorvane::WindowModuleEntry>);
    if (line->action == zorvane::CommandLine::Action::Pdf)
        return runPdf(argc, argv, *line);
    return runWindow(argc, argv, *line);
}
