#include "app/CommandLine.h"
#include "app/WindowModuleLoader.h"
#include "compare/CompareReport.h"
#include "compare/FileNameBytes.h"

#include <QTextStream>

#include <cstdio>

// The executable links Qt Core and the compare library only, so that the report, --help and
// --version start without loading Qt Gui or Widgets; the window and the PDF export come from the
// window module, loaded when one of them is asked for.

namespace {

// Arguments keep their bytes, so that a file whose name is not UTF-8 still opens.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(zorvane::decodeFileName(argv[i]));
    return arguments;
}

// The report needs no display, no widgets and no application object (whose set-up would cost
// it a millisecond or two of its start): it reads two files and writes to the standard streams.
int runReport(const zorvane::CommandLine& line)
{
    zorvane::prepareReportProcess();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zorvane::writeReport({line.files.at(0), line.files.at(1)}, line.labels, line.json, out,
                                err);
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
        return runReport(line);
    case Action::Pdf:
    case Action::Window:
        break;
    }
    return zorvane::runWindowModule(argc, argv, line);
}
