#include "ui/WriterCompareService.h"

#include "office/WriterComparePlugin.h"
#include "store/StoreLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPluginLoader>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace zorvane {

namespace {

const QString kWriterNeeded = QStringLiteral(
    "Comparing in LibreOffice Writer needs LibreOffice Writer, which is not installed. Install the "
    "Debian package libreoffice-writer (and Zorvane's Writer plugin, the package zorvane-office) "
    "and try again, or use the split-pane compare.");
const QString kPluginNeeded = QStringLiteral(
    "Comparing in LibreOffice Writer needs Zorvane's Writer plugin, the Debian package "
    "zorvane-office, which is not installed. Install it beside zorvane from the folder the "
    "packages were built in (sudo apt install ./build-package/zorvane-office_*.deb after "
    "scripts/package.sh) and try again, or use the split-pane compare.");
// A file of LibreOffice's program folder that only the libreoffice-writer package brings.
const QString kWriterLibrary = QStringLiteral("libswlo.so");
const QString kDebianOfficeProgramDir = QStringLiteral("/usr/lib/libreoffice/program");

// Writer's compare time, from loading the files to the result shown, measured on two files that
// differ in every tenth line (zorvane_bench_writer, LibreOffice 7.4, a busy machine with two
// cores): it grows faster than the lines.
struct Measured
{
    qsizetype lines;
    QString time;
};
const Measured kMeasuredSmall{20000, QStringLiteral("45 s")};
const Measured kMeasuredLarge{50000, QStringLiteral("3 minutes")};
// From here on the compare takes half a minute or more, long enough to ask first.
constexpr qsizetype kLongCompareLines = 15000;

} // namespace

WriterCompareService::WriterCompareService()
    : WriterCompareService(StoreLocation::configDirectory() + QStringLiteral("/office-profile"), {},
                           defaultPluginDirs())
{
}

WriterCompareService::WriterCompareService(QString profileDir, std::function<void()> keepResponsive,
                                           QStringList pluginDirs, QStringList officeProgramDirs)
    : m_profileDir(std::move(profileDir)), m_keepResponsive(std::move(keepResponsive)),
      m_pluginDirs(std::move(pluginDirs)), m_officeProgramDirs(std::move(officeProgramDirs))
{
}

// The plugin stays loaded (it is never unloaded: the UNO runtime inside cannot be torn down), so
// the compare it made may be destroyed here.
WriterCompareService::~WriterCompareService() = default;

std::optional<QString> WriterCompareService::compare(const QString& file1Path,
                                                     TextEncoding file1Encoding,
                                                     const QString& file2Path,
                                                     TextEncoding file2Encoding,
                                                     const WriterCompareControl& control)
{
    if (!m_engine) {
        if (std::optional<QString> failure = load())
            return failure;
    }
    const WriterCompareResult result =
        m_engine->compare(file1Path, file1Encoding, file2Path, file2Encoding, control);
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
        return pluginMissing();

    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    auto* plugin = qobject_cast<WriterComparePlugin*>(loader.instance());
    if (!plugin)
        return (writerInstalled(m_officeProgramDirs)
                    ? QStringLiteral("Zorvane's Writer plugin could not be loaded; reinstall the "
                                     "Debian package zorvane-office.")
                    : kWriterNeeded) +
               QStringLiteral(" (The plugin %1 could not be loaded: %2.)")
                   .arg(path, loader.errorString());
    m_engine = plugin->createCompare(m_profileDir, m_keepResponsive);
    return std::nullopt;
}

QString WriterCompareService::lengthWarning(qsizetype file1Lines, qsizetype file2Lines) const
{
    const qsizetype lines = std::max(file1Lines, file2Lines);
    if (lines < kLongCompareLines)
        return {};
    return QStringLiteral(
               "File %1 has %2 lines. %3 takes long over files this long, and the longer they "
               "are the longer each line takes: on a machine with two cores it took about %4 "
               "for %5 lines and %6 for %7 lines. Zorvane stays usable meanwhile, and Cancel ends "
               "the compare (together with Zorvane's LibreOffice and the compares it shows). "
               "Compare in %3 anyway?")
        .arg(file1Lines >= file2Lines ? 1 : 2)
        .arg(QLocale().toString(lines), wordProcessorName(), kMeasuredSmall.time,
             QLocale().toString(kMeasuredSmall.lines), kMeasuredLarge.time,
             QLocale().toString(kMeasuredLarge.lines));
}

// Writer missing is said first: the plugin's package cannot be installed without it.
QString WriterCompareService::pluginMissing() const
{
    return (writerInstalled(m_officeProgramDirs) ? kPluginNeeded : kWriterNeeded) +
           QStringLiteral(" (The plugin, %1, was not found in %2; a build of Zorvane has it only "
                          "when the Debian package libreoffice-dev was installed.)")
               .arg(pluginFileName(), m_pluginDirs.join(QStringLiteral(", ")));
}

QStringList WriterCompareService::defaultOfficeProgramDirs()
{
    QStringList dirs;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!soffice.isEmpty())
        dirs << QFileInfo(QFileInfo(soffice).canonicalFilePath()).absolutePath();
    if (!dirs.contains(kDebianOfficeProgramDir))
        dirs << kDebianOfficeProgramDir;
    return dirs;
}

bool WriterCompareService::writerInstalled(const QStringList& officeProgramDirs)
{
    return std::any_of(
        officeProgramDirs.cbegin(), officeProgramDirs.cend(),
        [](const QString& dir) { return QFileInfo(QDir(dir), kWriterLibrary).isFile(); });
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
