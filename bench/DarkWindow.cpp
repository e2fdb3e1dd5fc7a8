// The program's window in the Fusion style with a dark palette, to look at it as a user of a dark
// desktop theme would:   zorvane_dark_window [FILE1 [FILE2]]
// Settings come from the usual store (or ZORVANE_SETTINGS).
#include "app/Startup.h"
#include "store/SettingsStore.h"
#include "store/StoreLocation.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogService.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x19, 0x19, 0x19));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0x25, 0x25, 0x25));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    QApplication::setPalette(palette);

    zorvane::SettingsStore store(zorvane::StoreLocation::currentUserStore());
    zorvane::Settings settings;
    zorvane::QtDialogService dialogs;
    const auto window =
        zorvane::startMainWindow(settings, store, dialogs, QApplication::arguments().mid(1));
    return window ? QApplication::exec() : 1;
}
