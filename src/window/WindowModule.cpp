#include "app/WindowModule.h"

#include "app/CommandLine.h"
#include "app/PdfCommand.h"
#include "compare/CompareReport.h"
#include "compare/FileNameBytes.h"
#include "store/SettingsStore.h"
#include "store/StoreLocation.h"
#include "ui/QtDialogService.h"
#include "window/MainWindow.h"
#include "window/Startup.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace {

// A platform that cannot start (an X platform asked for without a display) is fatal to Qt, which
// would abort; for the PDF that is trouble like any other, told in one line.
QtMessageHandler g_previousHandler = nullptr;

void platformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_previousHandler)
            g_previousHandler(type, context, message);
        return;
    }
    const QByteArray firstLine = message.section(QLatin1Char('\n'), 0, 0).trimmed().toUtf8();
    std::fprintf(
        stderr, "zorvane: cannot start the platform to write the PDF: %s\n",
        zorvane::terminalSafe(std::string_view(firstLine.constData(), size_t(firstLine.size())))
            .c_str());
    std::_Exit(2);
}

// The PDF is drawn without a window: on the offscreen platform unless another one is asked for.
int runPdf(int& argc, char** argv, const zorvane::CommandLine& line)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(platformFailure);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    QTextStream err(stderr);
    return zorvane::writeComparisonPdfFile(line, err);
}

int runWindow(int& argc, char** argv, const zorvane::CommandLine& line)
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

extern "C" Q_DECL_EXPORT const char zorvane_window_build[] = ZORVANE_WINDOW_BUILD;

extern "C" Q_DECL_EXPORT int zorvane_window_main(int argc, char** argv,
                                                 const zorvane::CommandLine* line)
{
    // The executable and the module come from one build: the entry's type is the one it calls.
    static_assert(std::is_same_v<decltype(&zorvane_window_main), zorvane::WindowModuleEntry>);
    // The command line is the program's own, parsed already: Qt sees the program's name only.
    char programName[] = "zorvane";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    if (line->action == zorvane::CommandLine::Action::Pdf)
        return runPdf(qtArgc, qtArgv, *line);
    return runWindow(qtArgc, qtArgv, *line);
}
