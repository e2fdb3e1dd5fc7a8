#include "app/CommandLine.h"
#include "app/PdfCommand.h"
#include "app/Startup.h"
#include "compare/CompareReport.h"
#include "compare/FileNameBytes.h"
#include "store/SettingsStore.h"
#include "store/StoreLocation.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogService.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Arguments keep their bytes, so that a file whose name is not UTF-8 still opens.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(zorvane::decodeFileName(argv[i]));
    return arguments;
}

// The report needs no display and no widgets.
int runReport(int argc, char** argv, const zorvane::CommandLine& line)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zorvane::writeReport({line.files.at(0), line.files.at(1)}, line.labels, line.json, out,
                                err);
}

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
    const auto window = zorvane::startMainWindow(settings, store, dialogs, line.files, line.labels);
    if (!window)
        return 1;
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    using Action = zorvane::CommandLine::Action;
    const zorvane::CommandLine line = zorvane::parseCommandLine(argumentsOf(argc, argv));
    switch (line.action) {
    case Action::Help:
        std::fputs(zorvane::commandLineHelp().toUtf8().constData(), stdout);
        return 0;
    case Action::Version:
        std::printf("zorvane %s\n", ZORVANE_VERSION);
        return 0;
    case Action::Misuse:
        std::fprintf(stderr, "zorvane: %s (see zorvane --help)\n",
                     zorvane::terminalSafe(line.error).toUtf8().constData());
        return 2;
    case Action::Report:
        return runReport(argc, argv, line);
    case Action::Pdf:
        return runPdf(argc, argv, line);
    case Action::Window:
        break;
    }
    return runWindow(argc, argv, line);
}
