#pragma once

#include "office/WriterCompareEngine.h"
#include "ui/WordCompareService.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zorvane {

// The word-processor compare done by LibreOffice Writer, through the office plugin. The plugin
// (and with it LibreOffice's UNO libraries) is loaded when the first compare runs, never before.
// When LibreOffice Writer is missing, the compare says so and names its Debian package; when
// Writer is there but the plugin is not, it names the plugin's package (zorvane-office) and how
// to install it. One instance looks after the office it started for the whole run.
class WriterCompareService : public WordCompareService
{
  public:
    // The program's: the office profile in Zorvane's configuration folder, the plugin from
    // defaultPluginDirs(). The window runs the compare on a worker thread, so nothing is done to
    // keep it responsive meanwhile.
    WriterCompareService();
    // profileDir: Zorvane's own office profile. keepResponsive: called about every 50 ms while
    // the compare waits for the office. pluginDirs: the folders searched for the plugin, in order.
    // officeProgramDirs: where LibreOffice's program folder may be, to tell whether Writer is
    // installed.
    WriterCompareService(QString profileDir, std::function<void()> keepResponsive,
                         QStringList pluginDirs,
                         QStringList officeProgramDirs = defaultOfficeProgramDirs());
    ~WriterCompareService() override;

    std::optional<QString> compare(const QString& file1Path, TextEncoding file1Encoding,
                                   const QString& file2Path, TextEncoding file2Encoding,
                                   const WriterCompareControl& control) override;
    QString lengthWarning(qsizetype file1Lines, qsizetype file2Lines) const override;

    // The folder that ZORVANE_PLUGIN_DIR names (made absolute), when set; otherwise the
    // executable's folder (the build tree) and the installed plugin folder relative to it
    // (lib/zorvane), or where the executable's folder cannot be known, the configured installed
    // plugin folder. Never a relative folder.
    static QStringList defaultPluginDirs();
    // The plugin's file name.
    static QString pluginFileName();
    // LibreOffice's program folder: that of the soffice found on the PATH (its links followed),
    // and Debian's.
    static QStringList defaultOfficeProgramDirs();
    // Whether LibreOffice Writer is installed in one of these program folders.
    static bool writerInstalled(const QStringList& officeProgramDirs);
    // The word processor's name as the user sees it in messages.
    static QString wordProcessorName() { return QStringLiteral("LibreOffice Writer"); }

  private:
    // Loads the plugin and makes the compare; on failure the message for the user.
    std::optional<QString> load();
    QString pluginMissing() const;

    QString m_profileDir;
    std::function<void()> m_keepResponsive;
    QStringList m_pluginDirs;
    QStringList m_officeProgramDirs;
    std::unique_ptr<WriterCompareEngine> m_engine;
};

} // namespace zorvane
