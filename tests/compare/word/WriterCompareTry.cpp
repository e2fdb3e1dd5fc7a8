// A manual tool, not run by CTest: compares two files in LibreOffice Writer through WriterCompare,
// the way the program does, so that the result can be looked at (for instance under xvfb-run).
//
//   zorvane_word_try FILE1 FILE2 [PROFILE_DIR]
//
// Prints the outcome and the process id of an office it started (its process group ends it).

#include "compare/word/WriterCompare.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::cerr << "usage: zorvane_word_try FILE1 FILE2 [PROFILE_DIR]\n";
        return 2;
    }
    zorvane::WriterCompareOptions options = zorvane::WriterCompareOptions::defaults();
    if (args.size() > 3)
        options.profileDir = args.at(3);
    zorvane::WriterCompare compare(options);
    QElapsedTimer timer;
    timer.start();
    const zorvane::WriterCompareResult result = compare.compare(
        args.at(1), zorvane::TextEncoding::Utf8, args.at(2), zorvane::TextEncoding::Utf8);
    std::cout << (result.ok ? "ok" : "failed") << " after " << timer.elapsed() << " ms"
              << (result.ok ? "" : ": ") << result.message.toStdString() << '\n'
              << "office started: " << compare.startedOfficeProcessId() << std::endl;
    return result.ok ? 0 : 1;
}
