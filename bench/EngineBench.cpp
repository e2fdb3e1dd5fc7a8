// Times the line compare engine on the input pairs written by zorvane_bench_inputs and measures
// the memory it needs beyond the two texts. Every case runs in a child process of its own, so
// that one case's peak cannot hide another's.
//
//   zorvane_bench_engine INPUT_DIR [--filter=auto|always|never] [--utf16] [CASE...]
//
// The texts are compared as the report compares them: as bytes (ASCII, UTF-8 or Latin-1), or,
// with --utf16 (or for files that cannot be compared as bytes), as the decoded UTF-16 texts the
// window compares.
//
// Prints one Markdown table row per case: the time to read both files, the wall time of the
// first compare (its memory fresh from the system, as in a program that compares once), the
// median wall time and the median CPU time (both threads) of the compares (on a busy machine the
// CPU time is the steadier figure), "extra MB", the peak resident
// size while comparing minus the resident size just before (both texts already decoded in
// memory), and "x input", that extra related to the two files' size in bytes.

#include "ProcStatus.h"
#include "compare/ComparedFile.h"
#include "compare/LineCompare.h"
#include "compare/LineCompareTesting.h"
#include "compare/TextFileReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace zorvane;

namespace {

const char* const kDefaultCases[] = {"similar-100k",
                                     "unrelated-100k",
                                     "small-similar-100k",
                                     "small-unrelated-100k",
                                     "log-similar-100k",
                                     "log-unrelated-100k",
                                     "shared-prefix-similar-100k",
                                     "shared-prefix-unrelated-100k",
                                     "words-crlf-unrelated-100k",
                                     "prefix-3000",
                                     "longline-10mb",
                                     "similar-1m",
                                     "unrelated-1m",
                                     "small-similar-1m",
                                     "small-unrelated-1m",
                                     "oneline-200mb"};

// Makes VmHWM start again from the current resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Wall and CPU seconds of one compare.
struct Timing
{
    double wall;
    double cpu;
};

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <typename Work> Timing timed(Work work)
{
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), cpuSeconds() - cpuStart};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two texts of a case, as bytes or decoded.
struct CaseTexts
{
    std::array<TextFileBytes, 2> bytes;
    std::array<QString, 2> decoded;
    bool asBytes = false;

    CompareResult compare(QGramFiltering filtering) const
    {
        if (asBytes)
            return compareByteTexts(bytes[0].text(), bytes[1].text(), filtering);
        const auto units = [](const QString& text) {
            return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       size_t(text.size()));
        };
        return compareTexts(units(decoded[0]), units(decoded[1]), filtering);
    }
};

int runCase(const QString& dir, const QString& caseName, QGramFiltering filtering, bool utf16)
{
    CaseTexts texts;
    qint64 inputBytes = 0;
    const auto readStart = std::chrono::steady_clock::now();
    for (int side = 0; side < 2; ++side) {
        const QString path =
            dir + u'/' + caseName + u'.' + QString::number(side + 1) + QStringLiteral(".txt");
        TextFileBytes file = readTextFileBytes(path);
        if (!file.isRead()) {
            std::fprintf(stderr, "%s\n", file.errorDescription.c_str());
            return 2;
        }
        texts.bytes[side] = std::move(file);
        inputBytes += QFileInfo(path).size();
    }
    texts.asBytes = !utf16 && comparableAsBytes(texts.bytes[0].encoding, texts.bytes[1].encoding);
    if (!texts.asBytes) {
        for (int side = 0; side < 2; ++side) {
            texts.decoded[side] = decodeTextFileBytes(texts.bytes[side]).text;
            texts.bytes[side] = TextFileBytes();
        }
    }
    const std::chrono::duration<double> read = std::chrono::steady_clock::now() - readStart;

    const long before = statusKilobytes("VmRSS");
    resetPeak();
    CompareResult result;
    std::vector<Timing> timings{timed([&] { result = texts.compare(filtering); })};
    const long extraKb = statusKilobytes("VmHWM") - before;
    const int repetitions = inputBytes > 40'000'000 ? 3 : 5;
    while (int(timings.size()) < repetitions) {
        result = {};
        timings.push_back(timed([&] { result = texts.compare(filtering); }));
    }
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timing& t : timings) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }

    const double inputMb = double(inputBytes) / 1e6;
    const double extraMb = double(extraKb) * 1024 / 1e6;
    std::printf("| %-28s | %7lld / %-7lld | %8.1f | %7.0f | %6lld / %-6lld | %8.0f | %7.0f | %6.0f "
                "| %8.1f | %7.2f |\n",
                qPrintable(caseName), (long long)result.files[0].lineCount,
                (long long)result.files[1].lineCount, inputMb, read.count() * 1e3,
                (long long)result.files[0].runs, (long long)result.files[1].runs,
                timings.front().wall * 1e3, median(wall) * 1e3, median(cpu) * 1e3, extraMb,
                extraMb / inputMb);
    return 0;
}

QGramFiltering parseFiltering(const std::string& value)
{
    if (value == "always")
        return QGramFiltering::Always;
    if (value == "never")
        return QGramFiltering::Never;
    return QGramFiltering::Auto;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "Usage: %s INPUT_DIR [--filter=auto|always|never] [--utf16] [CASE...]\n",
                     argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QGramFiltering filtering = QGramFiltering::Auto;
    bool utf16 = false;
    std::vector<std::string> cases;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--utf16")
            utf16 = true;
        else if (argument.rfind("--filter=", 0) == 0)
            filtering = parseFiltering(argument.substr(9));
        else
            cases.push_back(argument);
    }
    if (cases.empty()) {
        for (const char* name : kDefaultCases) {
            if (QFileInfo::exists(dir + u'/' + QString::fromUtf8(name) + QStringLiteral(".1.txt")))
                cases.push_back(name);
        }
    }

    std::printf("| %-28s | lines 1 / 2       | input MB | read ms | runs 1 / 2      | first ms | "
                "wall ms | cpu ms | "
                "extra MB | x input |\n",
                "case");
    std::printf("|------------------------------|-------------------|---------:|--------:|---------"
                "--------|"
                "---------:|--------:|-------:|---------:|--------:|\n");
    std::fflush(stdout);
    int status = 0;
    for (const std::string& name : cases) {
        const pid_t child = fork();
        if (child == 0) {
            const int code = runCase(dir, QString::fromStdString(name), filtering, utf16);
            std::fflush(stdout);
            _exit(code);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
            status = 1;
    }
    return status;
}
