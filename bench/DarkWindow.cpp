// The program's window in the Fusion style with a dark palette, to look at it as a user of a dark
// desktop theme would:   zorvane_dark_window [FILE1 [FILE2]]
// Settings come from the usual store (or ZORVANE_SETTINGS).
#include "store/SettingsStore.h"
#include "store/StoreLocation.h"
#include "ui/QtDialogService.h"
#include "window/MainWindow.h"
#include "window/Startup.h"

#include "support/DarkPalette.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(zorvane::test::darkPalette());

    zorvane::SettingsStore store(zorvane::StoreLocation::currentUserStore());
    zorvane::Settings settings;
    zorvane::QtDialogService dialogs;
    const auto window =
        zorvane::startMainWindow(settings, store, dialogs, QApplication::arguments().mid(1));
    return window ? QApplication::exec() : 1;
}
