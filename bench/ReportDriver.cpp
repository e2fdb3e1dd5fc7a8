// The command-line report on its own, for timing it against GNU diff:
//   zorvane_bench_report [--json] FILE1 FILE2
// behaves as "zorvane --report [--json] FILE1 FILE2".

#include "app/ProcessSetup.h"
#include "compare/CompareReport.h"

#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    zorvane::setUpReportProcess();
    zorvane::OutputStream out(STDOUT_FILENO);
    zorvane::OutputStream err(STDERR_FILENO);
    return zorvane::runReport(std::vector<std::string>(argv + 1, argv + argc), out, err);
}
