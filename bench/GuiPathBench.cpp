// Times the whole path a user waits for on the 100k similar pair: reading both files, comparing,
// filling and highlighting both panes, and the first paint of the window.
//   zorvane_bench_gui INPUT_DIR [CASE...]   (default case: similar-100k)
#include "app/Main.h"
#include "ui/QtDialogService.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void benchCase(const QString& dir, const QString& name)
{
    const QString file1 = dir + QLatin1Char('/') + name + QStringLiteral(".1.txt");
    const QString file2 = dir + QLatin1Char('/') + name + QStringLiteral(".2.txt");
    if (!QFileInfo::exists(file1) || !QFileInfo::exists(file2)) {
        std::printf("  %-16s (inputs missing)\n", qPrintable(name));
        return;
    }
    QTemporaryDir store;
    zorvane::Settings settings;
    zorvane::QtDialogService dialogs;
    const auto window = zorvane::Main(settings, {store.filePath(QStringLiteral("settings.db"))}, dialogs);
    if (!window)
        return;
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    window->OpenFromCommandLine({file1, file2});
    const double compared = timer.nsecsElapsed() / 1e9;
    const QPixmap painted = window->grab(); // forces layout and paint of everything shown
    QApplication::processEvents();
    const double total = timer.nsecsElapsed() / 1e9;
    std::printf("  %-16s read+compare+fill %.3f s, first paint %.3f s, total %.3f s\n",
                qPrintable(name), compared, total - compared, total);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvane_bench_gui INPUT_DIR [CASE...]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases.append(QString::fromLocal8Bit(argv[i]));
    if (cases.isEmpty())
        cases.append(QStringLiteral("similar-100k"));
    for (const QString& name : cases)
        if (name.endsWith(QStringLiteral("-100k")) || cases.size() == 1)
            benchCase(dir, name);
    return 0;
}
