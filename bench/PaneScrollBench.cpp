// Times the text pane on a generated million-line text: taking the text and its highlights, and
// drawing one page at a time while scrolling through it; reports the resident memory it costs.
//   zorvane_bench_pane [LINES]   (default 1000000)
#include "ProcStatus.h"
#include "ui/TextPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Source-like lines of varying length, some with tabs, LF line ends.
QString generatedText(int lines)
{
    QString text;
    // Counted in UTF-16 units. The longest line has 37 besides the digits of i, and an int has at
    // most 10 digits, so 48 a line is enough and the text never has to grow.
    text.reserve(qsizetype(lines) * 48);
    for (int i = 0; i < lines; ++i) {
        if (i % 7 == 0)
            text += QLatin1Char('\t');
        text += QStringLiteral("value_%1 = compute(%2, \"item\") + %3;")
                    .arg(i)
                    .arg(i % 977)
                    .arg(i % 31);
        text += QLatin1Char('\n');
    }
    return text;
}

// One highlight every hundred lines, the whole line, as the compare marks unmatched lines.
std::vector<zorvane::Highlight> everyHundredthLine(const QString& text)
{
    std::vector<zorvane::Highlight> ranges;
    qsizetype start = 0;
    // A text that ends in a line feed leaves start at text.size(), so no empty last line is
    // counted.
    for (qsizetype line = 0; start < text.size(); ++line) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (line % 100 == 50)
            ranges.push_back({start, end - start});
        start = end + 1;
    }
    return ranges;
}

// All three are in milliseconds.
struct Figures
{
    double mean;
    double median;
    double worst;
};

// Takes a copy, as it sorts the values. There must be at least one, for the division and for
// back(). With an even count the median is the upper of the two middle values: index 250 of 500.
Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    return {sum / double(ms.size()), ms[ms.size() / 2], ms.back()};
}

// Draws the pane's view into an image at successive top lines and times each draw.
Figures timePages(zorvane::TextPane& pane, int pages, int linesPerMove)
{
    // One image serves all draws, so allocating it stays out of the times.
    QImage image(pane.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < pages; ++i) {
        pane.scrollLines(linesPerMove);
        // Started after the scroll, so only the drawing is timed. render() paints into the image
        // before it returns, without waiting for a paint event.
        timer.start();
        pane.viewport()->render(&image);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return summarise(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1'000'000;

    // Read once QApplication exists, so that Qt's own start-up does not count as text.
    const long baseKb = statusKilobytes("VmRSS");
    QString text = generatedText(lines);
    const std::vector<zorvane::Highlight> ranges = everyHundredthLine(text);
    // The highlight ranges exist by now too, so the text figure includes them.
    const long textKb = statusKilobytes("VmRSS");

    zorvane::TextPane pane;
    pane.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    pane.resize(800, 600);
    pane.show();
    // Showing and laying out the pane is done before the timer starts, and the viewport has its
    // size for the images and the page height.
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    pane.setText(text);
    pane.highlight(ranges, 255, true);
    const double setMs = timer.nsecsElapsed() / 1e6;
    // Read before anything is drawn into an image, so the pane's figure leaves out the images;
    // only the peak can include them.
    const long paneKb = statusKilobytes("VmRSS");

    QImage first(pane.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Timed apart from the runs below, so that any one-time cost of the first draw does not weigh
    // on their means.
    timer.start();
    pane.viewport()->render(&first);
    const double firstMs = timer.nsecsElapsed() / 1e6;

    const int page = pane.viewport()->height() / pane.fontMetrics().height();
    const Figures paging = timePages(pane, 500, page);
    // Goes up by the whole line count to begin the next run at the top, which needs scrollLines to
    // stop at the first line.
    pane.scrollLines(-lines);
    // 200 equal jumps cross the whole text: 5000 lines each for a million. Below 200 lines the
    // step is 0 and the view stays where it is.
    const Figures jumping = timePages(pane, 200, lines / 200);
    pane.scrollLines(-lines);
    const Figures lineByLine = timePages(pane, 500, 1);

    std::printf("pane benchmark: %d lines, %.1f MB of text (UTF-16), %lld highlights\n", lines,
                double(text.size()) * 2 / 1e6, static_cast<long long>(ranges.size()));
    std::printf("  setText + highlight   %8.1f ms\n", setMs);
    std::printf("  first page drawn      %8.2f ms\n", firstMs);
    std::printf("  page by page (500)    mean %.2f ms, median %.2f ms, worst %.2f ms\n",
                paging.mean, paging.median, paging.worst);
    std::printf("  jumps of %d lines     mean %.2f ms, median %.2f ms, worst %.2f ms\n",
                lines / 200, jumping.mean, jumping.median, jumping.worst);
    std::printf("  line by line (500)    mean %.2f ms, median %.2f ms, worst %.2f ms\n",
                lineByLine.mean, lineByLine.median, lineByLine.worst);
    // Find over the whole text: a word near the end, and one that is nowhere (a full pass).
    for (const auto& [needle, cs] :
         {std::pair{QStringLiteral("value_%1 ").arg(lines - 2), Qt::CaseSensitive},
          std::pair{QStringLiteral("VALUE_%1 ").arg(lines - 2), Qt::CaseInsensitive},
          std::pair{QStringLiteral("nowhere in the text"), Qt::CaseSensitive},
          std::pair{QStringLiteral("NOWHERE in the text"), Qt::CaseInsensitive}}) {
        // Each search starts from the top again; after a hit near the end, the next one would
        // otherwise have hardly any text left to pass.
        pane.setSelStart(0);
        timer.start();
        const zorvane::SearchMatch match =
            pane.findNext(needle, cs, zorvane::SearchDirection::Forward);
        std::printf("  find %-22s %s %8.1f ms (%s)\n", qPrintable(needle),
                    cs == Qt::CaseSensitive ? "case    " : "any case", timer.nsecsElapsed() / 1e6,
                    match.found() ? "found" : "not found");
    }
    // Here a MB is 1024 kB, while the text size in the first line of the report uses 1,000,000
    // bytes. The peak covers the whole process since its start, not a difference like the other
    // two.
    std::printf("  resident: text %.1f MB, pane on top %.1f MB, peak %.1f MB\n",
                double(textKb - baseKb) / 1024, double(paneKb - textKb) / 1024,
                double(statusKilobytes("VmHWM")) / 1024);
    return 0;
}
