/*
 * Runs start-up as one guarded sequence: settings first, then the window built from them, then any
 * files to open. A StartupError or standard exception on the way ends in a message box and a null
 * pointer, so the caller must test the result.
 */
#include "app/Main.h"

#include "app/LoadSettings.h"
#include "app/StartupError.h"
#include "ui/DialogService.h"
#include "ui/frmMain.h"

namespace zorvane {

std::unique_ptr<frmMain> Main(Settings& settings, const RegRoot& root, DialogService& dialogs,
                              const QStringList& files)
{
    try {
        settings = LoadSettings(root);
        auto window = std::make_unique<frmMain>(settings, root, dialogs);
        window->Load();
        window->show();
        if (!files.isEmpty())
            window->OpenFromCommandLine(files);
        return window;
    } catch (const StartupError& error) {
        // A window already made is destroyed before this runs, so the message has no parent.
        dialogs.showMessage(nullptr, error.messageText(), QStringLiteral("Zorvane"), MessageIcon::Critical);
    } catch (const std::exception& error) {
        dialogs.showMessage(nullptr, QStringLiteral("Error 5\r\n") + QString::fromUtf8(error.what()),
                            QStringLiteral("Zorvane"), MessageIcon::Critical);
    }
    return nullptr;
}

} // namespace zorvane
