// The command-line parser on arguments of any bytes: it never aborts, and after "--" every
// argument is a file, whatever it looks like, given as it was.
#include "FuzzCheck.h"

#include "app/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace zorvane;

namespace {

// The arguments as the bytes between NULs (no argument can hold one).
std::vector<std::string> split(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    return arguments;
}

std::vector<std::string> joined(std::vector<std::string> options,
                                const std::vector<std::string>& files)
{
    options.emplace_back("--");
    options.insert(options.end(), files.begin(), files.end());
    return options;
}

bool sameLine(const CommandLine& a, const CommandLine& b)
{
    return a.action == b.action && a.json == b.json && a.labels == b.labels &&
           a.pdfPath == b.pdfPath && a.error == b.error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Byte 0: how many of the last arguments come after "--"; the rest: the arguments.
    std::vector<std::string> arguments = split(data + 1, size - 1);
    const size_t fileCount = std::min<size_t>(data[0] % 4, arguments.size());
    const std::vector<std::string> files(arguments.end() - std::ptrdiff_t(fileCount),
                                         arguments.end());
    arguments.resize(arguments.size() - fileCount);

    const CommandLine options = parseCommandLine(arguments);
    FUZZ_CHECK(options.files.size() <= 2 || options.action == CommandLine::Action::Misuse);
    // An option still waiting for its value would take the "--" as that value.
    if (options.action == CommandLine::Action::Misuse &&
        options.error.starts_with("Missing value after"))
        return 0;

    // The files after "--" are told apart from plain names only by their bytes.
    std::vector<std::string> plain;
    for (size_t i = 0; i < files.size(); ++i)
        plain.push_back("file" + std::to_string(i));
    const CommandLine line = parseCommandLine(joined(arguments, files));
    const CommandLine named = parseCommandLine(joined(arguments, plain));
    FUZZ_CHECK(sameLine(line, named));
    FUZZ_CHECK(line.files.size() == named.files.size());
    if (line.action == CommandLine::Action::Misuse || line.action == CommandLine::Action::Help ||
        line.action == CommandLine::Action::Version)
        return 0;
    FUZZ_CHECK(line.files.size() >= files.size());
    const size_t before = line.files.size() - files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        FUZZ_CHECK(line.files[before + i] == files[i]);
        FUZZ_CHECK(named.files[before + i] == plain[i]);
    }
    for (size_t i = 0; i < before; ++i)
        FUZZ_CHECK(line.files[i] == named.files[i]);
    return 0;
}
