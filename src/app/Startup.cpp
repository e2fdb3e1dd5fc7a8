#include "app/Startup.h"

#include "app/SettingsPersistence.h"
#include "app/StartupError.h"
#include "store/SettingsStore.h"
#include "ui/DialogService.h"
#include "ui/MainWindow.h"

namespace zorvane {

namespace {

const QString Title = QStringLiteral("Zorvane");

} // namespace

std::unique_ptr<MainWindow> startMainWindow(Settings& settings, SettingsStore& store,
                                            DialogService& dialogs, const QStringList& files,
                                            const std::array<QString, 2>& labels)
{
    try {
        settings = SettingsPersistence::load(store);
        auto window = std::make_unique<MainWindow>(settings, store, dialogs);
        window->restoreState();
        window->show();
        if (!files.isEmpty())
            window->openFromCommandLine(files, labels);
        return window;
    } catch (const StartupError& error) {
        dialogs.showMessage(nullptr, error.messageText(), Title, MessageIcon::Critical);
    } catch (const std::exception& error) {
        dialogs.showMessage(nullptr,
                            QStringLiteral("Error 5\r\n") + QString::fromUtf8(error.what()), Title,
                            MessageIcon::Critical);
    }
    return nullptr;
}

} // namespace zorvane
