#include "app/WindowModuleLoader.h"

#include "app/WindowModule.h"
#include "compare/CompareReport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace zorvane {

namespace {

namespace fs = std::filesystem;

constexpr int kTrouble = 2;

// The executable's folder, read from the kernel.
fs::path programDir()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

// Where the module is looked for, in order.
std::vector<fs::path> windowModuleDirs()
{
    const fs::path program = programDir();
    std::vector<fs::path> dirs;
    if (const char* chosen = std::getenv("ZORVANE_PLUGIN_DIR"); chosen && *chosen)
        dirs.emplace_back(chosen);
    dirs.push_back(program);
    dirs.push_back((program / ZORVANE_MODULE_RELATIVE_DIR).lexically_normal());
    return dirs;
}

// The module in the first folder that holds it; where none does, the installed location, the one
// a complaint should name.
std::string windowModulePath()
{
    const std::vector<fs::path> dirs = windowModuleDirs();
    std::error_code error;
    for (const fs::path& dir : dirs) {
        const fs::path candidate = dir / ZORVANE_WINDOW_MODULE_FILE;
        if (fs::is_regular_file(candidate, error))
            return fs::absolute(candidate, error).lexically_normal().string();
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

int cannotLoad(const std::string& path)
{
    const std::string message = "cannot load the window module " + path + ": " + loaderReason(path);
    std::fprintf(stderr, "zorvane: %s\n", terminalSafe(message).c_str());
    return kTrouble;
}

} // namespace

int runWindowModule(int argc, char** argv, const CommandLine& line)
{
    const std::string path = windowModulePath();
    // Never closed: the window's libraries stay until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannotLoad(path);
    const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntryName));
    if (!entry)
        return cannotLoad(path);
    return entry(argc, argv, &line);
}

} // namespace zorvane
