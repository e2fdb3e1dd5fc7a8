#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace zorvane {

namespace {

const QString Help = QStringLiteral(
    "Usage: zorvane [OPTIONS] [FILE1 [FILE2]]\n"
    "       zorvane --report [--json] [-L LABEL1 [-L LABEL2]] FILE1 FILE2\n"
    "       zorvane --pdf OUT.pdf [-L LABEL1 [-L LABEL2]] FILE1 FILE2\n"
    "\n"
    "Compares two text files side by side: every line of either file whose text occurs nowhere\n"
    "in the other file is shown red and bold. With one file it is taken as file #1.\n"
    "\n"
    "  -L, --label LABEL  the name shown for file 1 (given once) and file 2 (given twice)\n"
    "                     instead of its path, in the window, the report and the PDF\n"
    "  --report           print the comparison without opening a window; exit status 0 when\n"
    "                     there are no differences, 1 when there are, 2 on trouble\n"
    "  --json             with --report: print the result as JSON\n"
    "  --pdf OUT.pdf      write the comparison as a PDF file without opening a window; exit\n"
    "                     status as with --report\n"
    "  -h, --help         show this help\n"
    "  --version          show the version\n"
    "\n"
    "Settings: $ZORVANE_SETTINGS, else $XDG_CONFIG_HOME/Zorvane/settings.db\n"
    "(~/.config/Zorvane/settings.db).\n");

CommandLine misuse(const QString& error)
{
    CommandLine line;
    line.action = CommandLine::Action::Misuse;
    line.error = error;
    return line;
}

// The action asked for, or a misuse saying why the options do not go together.
CommandLine checked(CommandLine line, bool report, bool pdf)
{
    if (report && pdf)
        return misuse(QStringLiteral("--report and --pdf cannot be given together"));
    if (line.json && !report)
        return misuse(QStringLiteral("--json goes with --report"));
    if (line.files.size() > 2)
        return misuse(
            QStringLiteral("at most two files can be compared, %1 given").arg(line.files.size()));
    if ((report || pdf) && line.files.size() != 2)
        return misuse(QStringLiteral("%1 needs two files, %2 given")
                          .arg(report ? QStringLiteral("--report") : QStringLiteral("--pdf"))
                          .arg(line.files.size()));
    if (report)
        line.action = CommandLine::Action::Report;
    else if (pdf)
        line.action = CommandLine::Action::Pdf;
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption report(QStringLiteral("report"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("OUT.pdf"));
    const QCommandLineOption label(QStringList{QStringLiteral("L"), QStringLiteral("label")},
                                   QString(), QStringLiteral("LABEL"));
    parser.addOptions({help, version, report, json, pdf, label});
    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("zorvane")} + arguments))
        return misuse(parser.errorText());

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList labels = parser.values(label);
    if (labels.size() > 2)
        return misuse(QStringLiteral("-L/--label is given at most twice, for file 1 and file 2"));
    for (int side = 0; side < labels.size(); ++side)
        line.labels[side] = labels.at(side);
    if (parser.values(pdf).size() > 1)
        return misuse(QStringLiteral("--pdf is given once"));
    line.pdfPath = parser.value(pdf);
    line.json = parser.isSet(json);
    line.files = parser.positionalArguments();
    return checked(line, parser.isSet(report), parser.isSet(pdf));
}

QString commandLineHelp()
{
    return Help;
}

} // namespace zorvane
