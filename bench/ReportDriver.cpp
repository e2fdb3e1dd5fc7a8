// The command-line report on its own, for timing it against GNU diff:
//   zorvane_bench_report [--json] FILE1 FILE2
// behaves as "zorvane --report [--json] FILE1 FILE2".

#include "compare/CompareReport.h"

#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    zorvane::prepareReportProcess();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zorvane::runReport(arguments, out, err);
}
