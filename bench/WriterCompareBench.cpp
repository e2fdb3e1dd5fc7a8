// Times LibreOffice Writer's compare of two text files as the Writer compare runs it, for files of
// a growing number of lines (every tenth line changed), in a headless office of its own with a
// throwaway profile. Prints the seconds each step took, so the compare proper shows apart from
// starting the office and loading the files.
//
//   zorvane_bench_writer [LINES...]   (default: 1000 5000 20000)

#include "office/WriterCompare.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace zorvane;

namespace {

QString writeLines(const QTemporaryDir& dir, const char* name, int lines, bool changed)
{
    QByteArray text;
    for (int line = 0; line < lines; ++line) {
        text += "Line " + QByteArray::number(line) + " of the text, with some words on it";
        if (changed && line % 10 == 5)
            text += " and a change";
        text += '\n';
    }
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::exit(2);
    return file.fileName();
}

} // namespace

int main(int argc, char** argv)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(std::atoi(argv[i]));
    if (sizes.isEmpty())
        sizes = {1000, 5000, 20000};

    const QTemporaryDir dir;
    WriterCompareOptions options =
        WriterCompareOptions::forProgram(dir.filePath(QStringLiteral("profile")), {});
    options.extraOfficeArguments = {QStringLiteral("--headless")};
    options.requireDisplay = false;
    options.startTimeout = std::chrono::seconds(120);
    options.callTimeout = std::chrono::hours(1);
    WriterCompare compare(options);

    std::printf("%8s %10s  %s\n", "lines", "total s", "seconds per step");
    for (const int lines : sizes) {
        const QString file1 = writeLines(dir, "1.txt", lines, false);
        const QString file2 = writeLines(dir, "2.txt", lines, true);
        QElapsedTimer total;
        QElapsedTimer step;
        QString steps;
        QString current;
        auto noteStep = [&](const QString& next) {
            if (!current.isEmpty())
                steps += QStringLiteral("%1 %2; ").arg(current).arg(step.elapsed() / 1000.0);
            current = next;
            step.start();
        };
        total.start();
        const WriterCompareResult result =
            compare.compare(file1, TextEncoding::Utf8, file2, TextEncoding::Utf8, {noteStep, {}});
        noteStep(QString());
        std::printf("%8d %10.1f  %s%s\n", lines, total.elapsed() / 1000.0, qPrintable(steps),
                    result.ok ? "" : qPrintable(result.message));
        std::fflush(stdout);
    }
    if (const qint64 office = compare.startedOfficeProcessId(); office > 0)
        ::kill(-static_cast<pid_t>(office), SIGKILL);
    return 0;
}
