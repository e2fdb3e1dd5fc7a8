// Shows two text panes side by side with a real pair of files and the compare's highlights, to
// look at the pane as a user would.
//   zorvane_pane_demo FILE1 FILE2 [TOP_LINE [SCREENSHOT.png]]
// With a screenshot path it saves what the screen shows once the window is up, and quits.
#include "compare/LineCompare.h"
#include "ui/TextPane.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

#include <array>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: zorvane_pane_demo FILE1 FILE2 [TOP_LINE [SCREENSHOT.png]]\n");
        return 2;
    }
    std::array<QString, 2> texts;
    for (int side = 0; side < 2; ++side) {
        QFile file(QString::fromLocal8Bit(argv[1 + side]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        texts[side] = QString::fromUtf8(file.readAll());
    }
    const zorvane::CompareResult result = zorvane::CompareTexts(texts[0], texts[1]);

    QSplitter splitter;
    std::array<zorvane::TextPane*, 2> panes{};
    for (int side = 0; side < 2; ++side) {
        panes[side] = new zorvane::TextPane(&splitter);
        panes[side]->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        panes[side]->setText(texts[side]);
        panes[side]->highlight(result.files[side].highlights, 255, true);
    }
    panes[1]->setBackgroundColor(QColor(0xe0, 0xe0, 0xe0));
    panes[0]->setSelStart(0);
    panes[0]->setFocus();
    if (argc > 3) {
        for (zorvane::TextPane* pane : panes)
            pane->scrollLines(std::atoi(argv[3]));
    }
    splitter.resize(1200, 700);
    splitter.setWindowTitle(result.message);
    splitter.show();
    if (argc > 4) {
        const QString path = QString::fromLocal8Bit(argv[4]);
        QTimer::singleShot(800, &splitter, [&splitter, path] {
            splitter.screen()->grabWindow(0).save(path);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
