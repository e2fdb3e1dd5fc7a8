// Shows one text pane with a known text on the accessibility bus, for a screen-reader client to
// read: named "File 1: /tmp/one.txt", its second line unmatched, the caret at the start of that
// line. Quits after the number of seconds given (default 60) so that a failed check never hangs.
#include "ui/TextPane.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvane-pane-on-the-bus"));
    zorvane::TextPane pane;
    pane.setObjectName(QStringLiteral("rtbFile1"));
    pane.setAccessibleName(QStringLiteral("File 1: /tmp/one.txt"));
    pane.setText(QStringLiteral("alpha\r\nbeta changed\ngamma"));
    pane.highlight({{7, 12}}, QColor(255, 0, 0), true);
    pane.setUnmatchedLines({1});
    pane.resize(400, 200);
    pane.show();
    pane.setFocus();
    pane.setSelStart(7);
    QTimer::singleShot((argc > 1 ? std::atoi(argv[1]) : 60) * 1000, &app, &QApplication::quit);
    return QApplication::exec();
}
