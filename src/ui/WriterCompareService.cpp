#include "ui/WriterCompareService.h"

#include "office/WriterComparePlugin.h"
#include "store/StoreLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPluginLoader>

#include <utility>

namespace zorvane {

namespace {

const QString kWriterNeeded =
    QStringLiteral("Comparing in LibreOffice Writer needs LibreOffice Writer. Install the Debian "
                   "package libreoffice-writer and try again, or use the split-pane compare.");

void processPaintEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WriterCompareService::WriterCompareService()
    : WriterCompareService(StoreLocation::configDirectory() + QStringLiteral("/office-profile"),
                           processPaintEvents, defaultPluginDirs())
{
}

WriterCompareService::WriterCompareService(QString profileDir, std::function<void()> keepResponsive,
                                           QStringList pluginDirs)
    : m_profileDir(std::move(profileDir)), m_keepResponsive(std::move(keepResponsive)),
      m_pluginDirs(std::move(pluginDirs))
{
}

// The plugin stays loaded (it is never unloaded: the UNO runtime inside cannot be torn down), so
// the compare it made may be destroyed here.
WriterCompareService::~WriterCompareService() = default;

std::optional<QString> WriterCompareService::compare(const QString& file1Path,
                                                     TextEncoding file1Encoding,
                                                     const QString& file2Path,
                                                     TextEncoding file2Encoding)
{
    if (!m_engine) {
        if (std::optional<QString> failure = load())
            return failure;
    }
    const WriterCompareResult result =
        m_engine->compare(file1Path, file1Encoding, file2Path, file2Encoding);
    if (result.ok)
        return std::nullopt;
    return result.message;
}

std::optional<QString> WriterCompareService::load()
{
    QString path;
    for (const QString& dir : std::as_const(m_pluginDirs)) {
        const QFileInfo candidate(QDir(dir), pluginFileName());
        if (candidate.isFile()) {
            path = candidate.absoluteFilePath();
            break;
        }
    }
    if (path.isEmpty())
        return kWriterNeeded +
               QStringLiteral(" (Zorvane's LibreOffice plugin, %1, was not found in %2; "
                              "reinstall Zorvane, or build it with the Debian package "
                              "libreoffice-dev installed.)")
                   .arg(pluginFileName(), m_pluginDirs.join(QStringLiteral(", ")));

    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    auto* plugin = qobject_cast<WriterComparePlugin*>(loader.instance());
    if (!plugin)
        return kWriterNeeded + QStringLiteral(" (Zorvane's LibreOffice plugin could not be "
                                              "loaded: %1.)")
                                   .arg(loader.errorString());
    m_engine = plugin->createCompare(m_profileDir, m_keepResponsive);
    return std::nullopt;
}

QStringList WriterCompareService::defaultPluginDirs()
{
    // Only absolute folders: a relative one would be looked up from wherever the program was
    // started, where anyone could have put a plugin.
    const QString chosen = qEnvironmentVariable("ZORVANE_PLUGIN_DIR");
    if (!chosen.isEmpty())
        return {QDir(chosen).absolutePath()};
    // Empty where the program's folder cannot be known (no /proc): the installed folder then.
    const QString programDir = QCoreApplication::applicationDirPath();
    if (!QDir::isAbsolutePath(programDir))
        return {QStringLiteral(ZORVANE_WRITER_PLUGIN_INSTALL_PATH)};
    return {programDir, QDir::cleanPath(programDir + QLatin1Char('/') +
                                        QStringLiteral(ZORVANE_WRITER_PLUGIN_RELATIVE_DIR))};
}

QString WriterCompareService::pluginFileName()
{
    return QStringLiteral(ZORVANE_WRITER_PLUGIN_FILE);
}

} // namespace zorvane
