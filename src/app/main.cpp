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

namespace {

const char* const Usage =
    "Usage: zorvane [FILE1 [FILE2]]\n"
    "       zorvane --report [--json] FILE1 FILE2\n"
    "\n"
    "Compares two text files side by side: every line of either file whose text occurs nowhere\n"
    "in the other file is shown red and bold. With one file it is taken as file #1.\n"
    "\n"
    "  --report   print the comparison without opening a window; exit status 0 when there are\n"
    "             no differences, 1 when there are, 2 on trouble\n"
    "  --json     with --report: print the result as JSON\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Settings: $ZORVANE_SETTINGS, else $XDG_CONFIG_HOME/Zorvane/settings.db\n"
    "(~/.config/Zorvane/settings.db).\n";

// Arguments keep their bytes, so that a file whose name is not UTF-8 still opens.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(zorvane::DecodeFileName(argv[i]));
    return arguments;
}

int runReport(int argc, char** argv, const QStringList& arguments)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zorvane::RunReport(arguments.mid(1), out, err);
}

int runWindow(int argc, char** argv, const QStringList& files)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    // The one connection to the store for the whole run, handed to whoever reads or writes it.
    zorvane::SettingsStore store(zorvane::StoreLocation::currentUserStore());
    zorvane::Settings settings;
    zorvane::QtDialogService dialogs;
    const auto window = zorvane::startMainWindow(settings, store, dialogs, files);
    if (!window)
        return 1;
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    const QString first = arguments.value(0);
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (first == QStringLiteral("--version")) {
        std::printf("zorvane %s\n", ZORVANE_VERSION);
        return 0;
    }
    if (first == QStringLiteral("--report"))
        return runReport(argc, argv, arguments);
    if (arguments.size() > 2 || (!first.isEmpty() && first.startsWith(QStringLiteral("--")))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    return runWindow(argc, argv, arguments);
}
