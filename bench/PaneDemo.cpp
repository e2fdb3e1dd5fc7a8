// Shows two text panes side by side with a real pair of files and the compare's highlights, with a
// shared scroll bar, the differences overview and a find bar, to look at them as a user would.
//   zorvane_pane_demo [--dark] [--next N] [--find TEXT] FILE1 FILE2 [TOP_LINE [SCREENSHOT.png]]
// --dark uses the Fusion style with a dark palette; --next steps N times to the next difference;
// --find opens the find bar and finds TEXT. With a screenshot path it saves what the screen shows
// once the window is up, and quits.
#include "compare/ComparedFile.h"
#include "compare/DifferenceNavigator.h"
#include "compare/LineCompare.h"
#include "ui/DifferenceOverview.h"
#include "ui/FindBar.h"
#include "ui/ReadingColours.h"
#include "ui/TextPane.h"

#include "support/DarkPalette.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleFactory>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// positional keeps the arguments that are no option in the order given, and main reads them by
// index: 0 and 1 are the files, 2 the top line, 3 the screenshot path.
struct Options
{
    bool dark = false;
    int next = 0;
    QString find;
    QStringList positional;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        // Options may stand anywhere among the file names. An option without its value, such as a
        // "--next" at the very end, fails the i + 1 < argc test and lands among the positional
        // arguments.
        if (std::strcmp(argv[i], "--dark") == 0)
            options.dark = true;
        else if (std::strcmp(argv[i], "--next") == 0 && i + 1 < argc)
            options.next = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--find") == 0 && i + 1 < argc)
            options.find = QString::fromLocal8Bit(argv[++i]);
        else
            options.positional.append(QString::fromLocal8Bit(argv[i]));
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Parsed after QApplication is built, since its constructor takes Qt's own options, such as
    // -platform, out of argc and argv; otherwise they would count as file names.
    const Options options = parse(argc, argv);
    if (options.positional.size() < 2) {
        std::fprintf(stderr, "usage: zorvane_pane_demo [--dark] [--next N] [--find TEXT] FILE1 "
                             "FILE2 [TOP_LINE [SCREENSHOT.png]]\n");
        return 2;
    }
    // Has to come before readingColours below, which is given the application's palette.
    if (options.dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(zorvane::test::darkPalette());
    }
    std::array<QString, 2> texts;
    for (int side = 0; side < 2; ++side) {
        QFile file(options.positional[side]);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        texts[side] = QString::fromUtf8(file.readAll());
    }
    const zorvane::CompareResult result = zorvane::compareTexts(texts[0], texts[1]);
    const zorvane::ReadingColours colours = zorvane::readingColours(QApplication::palette());

    // Declared after app, so it is destroyed first, and with it the widgets made with new, which
    // are its children or the splitter's.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    auto* splitter = new QSplitter(&window);
    auto* shared = new QScrollBar(Qt::Vertical, &window);
    auto* overview = new zorvane::DifferenceOverview(&window);
    row->addWidget(splitter, 1);
    row->addWidget(shared);
    row->addWidget(overview);
    auto* findBar = new zorvane::FindBar(&window);
    layout->addWidget(findBar);
    findBar->hide();

    std::array<zorvane::TextPane*, 2> panes{};
    for (int side = 0; side < 2; ++side) {
        panes[side] = new zorvane::TextPane(splitter);
        panes[side]->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        // The panes show no bar of their own; the shared bar moves them through these hidden ones.
        panes[side]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panes[side]->setText(texts[side]);
        panes[side]->highlight(result.files[side].highlights, colours.unmatched, true);
        panes[side]->setUnmatchedLines(result.files[side].unmatched);
        panes[side]->setAccessibleName(
            QStringLiteral("File %1: %2").arg(side + 1).arg(options.positional[side]));
    }
    panes[1]->setBackgroundColor(colours.file2Background);
    overview->setResult(result);

    // Whole lines that fit in a pane: a viewport 600 pixels high with 17-pixel lines gives 35.
    // Pane 0 answers for both, as they have the same font.
    const auto visible = [&] {
        return qsizetype(panes[0]->viewport()->height() / panes[0]->fontMetrics().height());
    };
    // The longer file sets the limit: with 1000 and 400 lines and 35 visible it is 965. When both
    // files fit, it is 0 rather than negative.
    const auto lastTop = [&] {
        return std::max<qsizetype>(0, std::max(panes[0]->lineCount(), panes[1]->lineCount()) -
                                          visible());
    };
    // The shared bar holds the one top line: scrolling sets its value, and this handler passes it
    // on to both panes and the overview.
    QObject::connect(shared, &QScrollBar::valueChanged, &window, [&](int top) {
        for (zorvane::TextPane* pane : panes)
            pane->verticalScrollBar()->setValue(top);
        overview->setView(top, visible());
    });
    QObject::connect(overview, &zorvane::DifferenceOverview::topLineRequested, shared,
                     [shared](qsizetype top) { shared->setValue(int(top)); });

    window.resize(1200, 700);
    window.setWindowTitle(QString::fromStdString(result.message));
    window.show();
    // Lets the layout settle, so that visible() measures the laid-out viewport before the range is
    // worked out from it.
    QApplication::processEvents();
    shared->setRange(0, int(lastTop()));
    shared->setPageStep(int(visible()));
    // Called by hand, because the bar already stands at 0 and has sent no valueChanged.
    overview->setView(0, visible());

    panes[0]->setSelStart(0);
    panes[0]->setFocus();
    if (options.positional.size() > 2)
        shared->setValue(options.positional[2].toInt());

    const zorvane::DifferenceNavigator navigator(result);
    // The bar has clamped TOP_LINE to its range by now, so the steps start from the line really
    // shown at the top.
    qsizetype reading = shared->value();
    for (int step = 0; step < options.next; ++step) {
        const std::optional<zorvane::DifferenceStop> stop = navigator.next(reading);
        if (!stop)
            break;
        reading = stop->line;
        shared->setValue(int(zorvane::topLineShowing(stop->line, 3, lastTop())));
        zorvane::TextPane* pane = panes[stop->inFile[0] ? 0 : 1];
        pane->setSelStart(pane->lineSpan(std::min(stop->line, pane->lineCount() - 1)).start);
        pane->setFocus();
    }
    if (!options.find.isEmpty()) {
        findBar->setPane(panes[0]);
        findBar->open();
        QApplication::processEvents();
        // Types the text as key presses, one UTF-16 unit each with no key code, so the bar
        // searches as it would for a user. This relies on the bar having a child named findText.
        for (QChar c : options.find) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(findBar->findChild<QWidget*>(QStringLiteral("findText")), &key);
        }
        // The find scrolls pane 0 alone; handing its top line to the shared bar brings the other
        // pane and the overview along.
        shared->setValue(panes[0]->topLine());
    }

    if (options.positional.size() > 3) {
        const QString path = options.positional[3];
        // The wait gives the window time to be painted. Window 0 means the whole screen, not just
        // this window. path is captured by value because it is gone when the timer fires, while
        // window lives until exec returns.
        QTimer::singleShot(800, &window, [&window, path] {
            window.screen()->grabWindow(0).save(path);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
