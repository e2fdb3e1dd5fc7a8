/*
 * Brings the main window up: a store that refuses use ends the start with its message, otherwise
 * the settings are loaded into the caller's object and a window is built on them, restored, shown
 * and handed the files of the command line. A null result means the user has already been told why
 * in a message box, so the caller only has to exit.
 */
#include "app/Startup.h"

#include "app/SettingsPersistence.h"
#include "app/StartupError.h"
#include "store/SettingsStore.h"
#include "ui/DialogService.h"
#include "ui/MainWindow.h"

namespace zorvane {

namespace {

const QString Title = QStringLiteral("Zorvane");

// Tells the user once about a damaged store that was kept aside for a fresh one.
void tellOfSetAsideStore(const SettingsStore& store, DialogService& dialogs)
{
    if (store.setAsidePath().isEmpty())
        return;
    dialogs.showMessage(nullptr,
                        QStringLiteral("The settings file %1 could not be read. It was kept as %2 "
                                       "and Zorvane starts with fresh settings.")
                            .arg(store.path(), store.setAsidePath()),
                        Title, MessageIcon::Warning);
}

} // namespace

std::unique_ptr<MainWindow> startMainWindow(Settings& settings, SettingsStore& store,
                                            DialogService& dialogs, const QStringList& files,
                                            const std::array<QString, 2>& labels)
{
    if (!store.refusal().isEmpty()) {
        dialogs.showMessage(nullptr, store.refusal(), Title, MessageIcon::Critical);
        return nullptr;
    }
    // Comes before the load, so that the user hears of the fresh store even when loading then
    // fails.
    tellOfSetAsideStore(store, dialogs);
    try {
        settings = SettingsPersistence::load(store);
        auto window = std::make_unique<MainWindow>(settings, store, dialogs);
        window->restoreState();
        window->show();
        if (!files.isEmpty())
            window->openFromCommandLine(files, labels);
        return window;
    } catch (const StartupError& error) {
        // StartupError is itself a std::exception, so this handler must stand first; after the
        // general one its own number would be lost to "Error 5".
        dialogs.showMessage(nullptr, error.messageText(), Title, MessageIcon::Critical);
    } catch (const std::exception& error) {
        dialogs.showMessage(nullptr,
                            QStringLiteral("Error 5\r\n") + QString::fromUtf8(error.what()), Title,
                            MessageIcon::Critical);
    }
    return nullptr;
}

} // namespace zorvane
