// Writes the PDF of a comparison of two files, as the PDF export lays it out, and says how long
// reading, comparing and writing took. Run it under /usr/bin/time -v for the peak memory.
//   zorvane_bench_pdf OUT.pdf FILE1 FILE2
#include "compare/ComparedFile.h"
#include "compare/LineCompare.h"
#include "compare/TextFileReader.h"
#include "print/ComparisonOutput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

using namespace zorvane;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: zorvane_bench_pdf OUT.pdf FILE1 FILE2\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    ComparisonDocument document;
    for (int side = 0; side < 2; ++side) {
        TextFileContent content = readTextFileContent(arguments[2 + side]);
        if (!content.isRead()) {
            std::fprintf(stderr, "%s\n", qPrintable(content.errorDescription));
            return 2;
        }
        document.names[side] = arguments[2 + side];
        document.texts[side] = std::move(content.text);
    }
    const qint64 readMs = timer.restart();
    document.result = compareTexts(document.texts[0], document.texts[1]);
    const qint64 compareMs = timer.restart();
    const QString error = writeComparisonPdf(arguments[1], document);
    const qint64 pdfMs = timer.elapsed();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("read %lld ms, compare %lld ms, PDF %lld ms\n", static_cast<long long>(readMs),
                static_cast<long long>(compareMs), static_cast<long long>(pdfMs));
    return 0;
}
