#include "window/Startup.h"

#include "app/SettingsPersistence.h"
#include "app/StartupError.h"
#include "store/SettingsStore.h"
#include "ui/DialogService.h"
#include "ui/ProgramTitle.h"
#include "window/MainWindow.h"

namespace zorvane {

namespace {

// Tells the user once about a damaged store that was kept aside for a fresh one.
void tellOfSetAsideStore(const SettingsStore& store, DialogService& dialogs)
{
    if (store.setAsidePath().isEmpty())
        return;
    dialogs.showMessage(nullptr,
                        QStringLiteral("The settings file %1 could not be read. It was kept as %2 "
                                       "and Zorvane starts with fresh settings.")
                            .arg(store.path(), store.setAsidePath()),
                        ProgramTitle, MessageIcon::Warning);
}

// Tells the user once, without blocking the window, that the store's folder was refused: the run
// goes on with the defaults, its settings kept in memory.
void tellOfRefusedFolder(const SettingsStore& store, DialogService& dialogs, QWidget* window)
{
    if (store.refusal().isEmpty())
        return;
    dialogs.showNotice(window,
                       store.refusal() +
                           QStringLiteral("\n\nZorvane has started with the default settings; "
                                          "what you change now is kept until it closes."),
                       ProgramTitle, MessageIcon::Warning);
}

} // namespace

std::unique_ptr<MainWindow> startMainWindow(Settings& settings, SettingsStore& store,
                                            DialogService& dialogs, const QStringList& files,
                                            const std::array<QString, 2>& labels)
{
    tellOfSetAsideStore(store, dialogs);
    try {
        settings = SettingsPersistence::load(store);
        auto window = std::make_unique<MainWindow>(settings, store, dialogs);
        window->restoreState();
        window->show();
        tellOfRefusedFolder(store, dialogs, window.get());
        if (!files.isEmpty())
            window->openFromCommandLine(files, labels);
        return window;
    } catch (const StartupError& error) {
        dialogs.showMessage(nullptr, error.messageText(), ProgramTitle, MessageIcon::Critical);
    } catch (const std::exception& error) {
        dialogs.showMessage(nullptr,
                            QStringLiteral("Error 5\r\n") + QString::fromUtf8(error.what()),
                            ProgramTitle, MessageIcon::Critical);
    }
    return nullptr;
}

} // namespace zorvane
