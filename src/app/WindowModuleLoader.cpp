#include "app/WindowModuleLoader.h"

#include "app/WindowModule.h"
#include "compare/CompareReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <dlfcn.h>

namespace zorvane {

namespace {

constexpr int kTrouble = 2;

// The executable's folder, read from the kernel: no application object exists yet.
QString programDir()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Where the module is looked for, in order.
QStringList windowModuleDirs()
{
    const QString program = programDir();
    QStringList dirs;
    const QString chosen = qEnvironmentVariable("ZORVANE_PLUGIN_DIR");
    if (!chosen.isEmpty())
        dirs.append(chosen);
    dirs.append(program);
    dirs.append(
        QDir::cleanPath(program + QLatin1Char('/') + QStringLiteral(ZORVANE_MODULE_RELATIVE_DIR)));
    return dirs;
}

// The module in the first folder that holds it; where none does, the installed location, the one
// a complaint should name.
QString windowModulePath()
{
    const QString fileName = QStringLiteral(ZORVANE_WINDOW_MODULE_FILE);
    const QStringList dirs = windowModuleDirs();
    for (const QString& dir : dirs) {
        const QFileInfo candidate(QDir(dir), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QDir(dirs.last()).filePath(fileName);
}

// dlerror()'s text, without the path it starts with when the complaint names the path already.
QString loaderReason(const QString& path)
{
    const char* error = ::dlerror();
    QString reason = QFile::decodeName(error ? error : "unknown error");
    const QString prefix = path + QStringLiteral(": ");
    if (reason.startsWith(prefix))
        reason.remove(0, prefix.size());
    return reason;
}

int cannotLoad(const QString& path)
{
    const QString message =
        QStringLiteral("cannot load the window module %1: %2").arg(path, loaderReason(path));
    std::fprintf(stderr, "zorvane: %s\n", terminalSafe(message).toUtf8().constData());
    return kTrouble;
}

} // namespace

int runWindowModule(int argc, char** argv, const CommandLine& line)
{
    const QString path = windowModulePath();
    // Never closed: the window's libraries stay until the program ends.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannotLoad(path);
    const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntryName));
    if (!entry)
        return cannotLoad(path);
    return entry(argc, argv, &line);
}

} // namespace zorvane
