#include "app/WindowModuleLoader.h"

#include "app/ModuleFileCheck.h"
#include "app/WindowModule.h"
#include "compare/CompareReport.h"
#include "compare/ExitStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace zorvane {

namespace {

namespace fs = std::filesystem;

// The executable's folder, read from the kernel; nothing where that cannot be read (no /proc in
// a container or chroot).
std::optional<fs::path> programDir()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute())
        return std::nullopt;
    return program.parent_path();
}

// The folders the module is looked for in, in order, all absolute: a relative folder would be
// looked up from wherever the program was started, so anyone who can write there could run code
// as its user. Empty, with why, where ZORVANE_PLUGIN_DIR cannot be made absolute.
struct ModuleDirs
{
    std::vector<fs::path> dirs;
    std::string problem;
};

ModuleDirs windowModuleDirs()
{
    ModuleDirs found;
    if (const char* chosen = std::getenv("ZORVANE_PLUGIN_DIR"); chosen && *chosen) {
        std::error_code error;
        const fs::path dir = fs::absolute(chosen, error);
        if (error) {
            found.problem = "ZORVANE_PLUGIN_DIR (" + std::string(chosen) +
                            ") cannot be made absolute: " + error.message();
            return found;
        }
        found.dirs.push_back(dir.lexically_normal());
    }
    if (const std::optional<fs::path> program = programDir()) {
        found.dirs.push_back(*program);
        found.dirs.push_back((*program / ZORVANE_MODULE_RELATIVE_DIR).lexically_normal());
    } else {
        found.dirs.emplace_back(ZORVANE_MODULE_INSTALL_PATH);
    }
    return found;
}

// The module in the first folder that holds it; where none does, the last folder's, the one a
// complaint should name.
std::string windowModulePath(const std::vector<fs::path>& dirs)
{
    std::error_code error;
    for (const fs::path& dir : dirs) {
        const fs::path candidate = dir / ZORVANE_WINDOW_MODULE_FILE;
        if (fs::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return (dirs.back() / ZORVANE_WINDOW_MODULE_FILE).string();
}

// dlerror()'s text, without the path it starts with when the complaint names the path already.
std::string loaderReason(const std::string& path)
{
    const char* error = ::dlerror();
    std::string reason = error ? error : "unknown error";
    const std::string prefix = path + ": ";
    if (reason.starts_with(prefix))
        reason.erase(0, prefix.size());
    return reason;
}

int complain(const std::string& message)
{
    std::fprintf(stderr, "zorvane: %s\n", terminalSafe(message).c_str());
    return exitCode(ExitStatus::Trouble);
}

int cannotLoad(const std::string& path, const std::string& reason)
{
    return complain("cannot load the window module " + path + ": " + reason);
}

// The module's build, which must be the program's: the entry point takes the program's own
// structures.
std::optional<std::string> otherBuild(void* module)
{
    const auto* build = static_cast<const char*>(::dlsym(module, kWindowModuleBuildName));
    if (!build)
        return "it names no build (the program is build " ZORVANE_WINDOW_BUILD ")";
    if (std::strcmp(build, ZORVANE_WINDOW_BUILD) != 0)
        return "it is of build " + std::string(build) + ", the program of build " +
               ZORVANE_WINDOW_BUILD;
    return std::nullopt;
}

} // namespace

int runWindowModule(int argc, char** argv, const CommandLine& line)
{
    const ModuleDirs dirs = windowModuleDirs();
    if (dirs.dirs.empty())
        return complain(dirs.problem);
    const std::string path = windowModulePath(dirs.dirs);
    if (const std::optional<std::string> problem = moduleFileProblem(path))
        return cannotLoad(path, *problem);
    // Never closed: the window's libraries stay until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannotLoad(path, loaderReason(path));
    if (const std::optional<std::string> problem = otherBuild(module))
        return cannotLoad(path, *problem);
    const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntryName));
    if (!entry)
        return cannotLoad(path, loaderReason(path));
    return entry(argc, argv, &line);
}

} // namespace zorvane
