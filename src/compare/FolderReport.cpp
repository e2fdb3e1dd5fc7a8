#include "compare/FolderReport.h"

#include "compare/CompareReport.h"
#include "compare/FileNameUnits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

namespace zorvane {

namespace {

constexpr int kSame = 0;
constexpr int kDiffer = 1;
constexpr int kTrouble = 2;

// The type of a side as diff names it in "File A is a ... while file B is a ...".
const char* diffTypeName(const EntrySide& side)
{
    switch (side.type) {
    case EntryType::Regular:
        return side.size == 0 ? "regular empty file" : "regular file";
    case EntryType::Folder:
        return "directory";
    case EntryType::Link:
        return "symbolic link";
    case EntryType::Fifo:
        return "fifo";
    case EntryType::Socket:
        return "socket";
    case EntryType::BlockDevice:
        return "block special file";
    case EntryType::CharDevice:
        return "character special file";
    case EntryType::Absent:
    case EntryType::Other:
        break;
    }
    return "weird file";
}

// Writes diff's line or trouble for one entry; returns its exit status.
int writeEntry(const FolderComparison& comparison, const FolderEntry& entry, OutputStream& out,
               OutputStream& err)
{
    const auto path = [&](int side) { return comparison.sidePath(side, entry); };
    switch (entry.state) {
    case EntryState::OnlyIn1:
    case EntryState::OnlyIn2: {
        const int side = entry.state == EntryState::OnlyIn1 ? 0 : 1;
        const FolderEntry& folder = comparison.entries[size_t(entry.parent)];
        out << "Only in " << comparison.sidePath(side, folder) << ": " << entry.name() << '\n';
        return kDiffer;
    }
    case EntryState::Different:
        if (entry.isFolderPair())
            return kSame; // what differs under it has its own lines
        out << (entry.sides[0].type == EntryType::Link ? "Symbolic links " : "Files ") << path(0)
            << " and " << path(1) << " differ\n";
        return kDiffer;
    case EntryState::TypesDiffer:
    case EntryState::NotCompared:
        out << "File " << path(0) << " is a " << diffTypeName(entry.sides[0]) << " while file "
            << path(1) << " is a " << diffTypeName(entry.sides[1]) << '\n';
        return kDiffer;
    case EntryState::Unreadable:
        for (int side = 0; side < 2; ++side)
            if (const int error = entry.sides[size_t(side)].error; error != 0)
                err << "zorvane: " << terminalSafe(path(side)) << ": " << std::strerror(error)
                    << '\n';
        return kTrouble;
    case EntryState::Loop:
        err << "zorvane: " << terminalSafe(path(0)) << ": recursive directory loop\n";
        return kTrouble;
    case EntryState::Pending:
    case EntryState::Identical:
        break;
    }
    return kSame;
}

// The entries' lines in walk order; nothing under an entry on one side only.
int writeText(const FolderComparison& comparison, OutputStream& out, OutputStream& err)
{
    int status = kSame;
    const std::vector<FolderEntry>& entries = comparison.entries;
    for (size_t k = 0; k < entries.size();) {
        const FolderEntry& entry = entries[k];
        status = std::max(status, writeEntry(comparison, entry, out, err));
        const bool oneSided =
            entry.state == EntryState::OnlyIn1 || entry.state == EntryState::OnlyIn2;
        k = oneSided ? size_t(entry.end) : k + 1;
    }
    return status;
}

} // namespace

const char* jsonStateName(EntryState state)
{
    switch (state) {
    case EntryState::Pending:
        return "pending";
    case EntryState::Identical:
        return "identical";
    case EntryState::Different:
        return "different";
    case EntryState::OnlyIn1:
        return "only-in-1";
    case EntryState::OnlyIn2:
        return "only-in-2";
    case EntryState::TypesDiffer:
        return "types-differ";
    case EntryState::NotCompared:
        return "not-compared";
    case EntryState::Unreadable:
        return "unreadable";
    case EntryState::Loop:
        return "loop";
    }
    return "pending";
}

namespace {

const char* jsonTypeName(EntryType type)
{
    switch (type) {
    case EntryType::Regular:
        return "file";
    case EntryType::Folder:
        return "folder";
    case EntryType::Link:
        return "link";
    case EntryType::Fifo:
        return "fifo";
    case EntryType::Socket:
        return "socket";
    case EntryType::BlockDevice:
        return "block-device";
    case EntryType::CharDevice:
        return "char-device";
    case EntryType::Absent:
    case EntryType::Other:
        break;
    }
    return "other";
}

std::string jsonName(std::string_view bytes)
{
    return jsonString(decodeFileNameUnits(bytes));
}

// UTC, to the nanosecond: "2024-05-01T12:00:00.123456789Z".
std::string isoTime(std::int64_t nanoseconds)
{
    std::int64_t seconds = nanoseconds / 1000000000;
    std::int64_t fraction = nanoseconds % 1000000000;
    if (fraction < 0)
        fraction += 1000000000, --seconds;
    const std::time_t time = std::time_t(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    char tail[16];
    std::snprintf(tail, sizeof tail, ".%09lldZ", (long long)fraction);
    return std::string(text, length) + tail;
}

void writeJsonSide(const EntrySide& side, OutputStream& out)
{
    if (!side.present()) {
        out << "null";
        return;
    }
    out << "{\"type\": \"" << jsonTypeName(side.type) << "\", \"size\": " << (long long)side.size
        << ", \"modified\": \"" << isoTime(side.modified) << '"';
    if (side.type == EntryType::Link || side.throughLink)
        out << ", \"link\": " << jsonName(side.linkTarget);
    if (side.error != 0)
        out << ", \"error\": " << jsonName(std::strerror(side.error));
    out << '}';
}

int writeJson(const FolderComparison& comparison, OutputStream& out, OutputStream& err)
{
    std::string ignored;
    OutputStream quiet(ignored);
    const int status = writeText(comparison, quiet, err);
    out << "{\"folders\": [" << jsonName(comparison.roots[0]) << ", "
        << jsonName(comparison.roots[1]) << "], \"leftOut\": " << (long long)comparison.leftOut
        << ", \"entries\": [";
    const std::vector<FolderEntry>& entries = comparison.entries;
    for (size_t k = 1; k < entries.size(); ++k) {
        const FolderEntry& entry = entries[k];
        out << (k == 1 ? "\n" : ",\n") << "{\"path\": " << jsonName(entry.path) << ", \"state\": \""
            << jsonStateName(entry.state) << "\", \"sides\": [";
        writeJsonSide(entry.sides[0], out);
        out << ", ";
        writeJsonSide(entry.sides[1], out);
        out << "]}";
    }
    out << "]}\n";
    return status;
}

} // namespace

bool bothFolders(const std::array<std::string, 2>& paths)
{
    return std::all_of(paths.begin(), paths.end(), [](const std::string& path) {
        struct stat status;
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    });
}

int writeFolderComparison(const FolderComparison& comparison, bool json, OutputStream& out,
                          OutputStream& err)
{
    const int status = json ? writeJson(comparison, out, err) : writeText(comparison, out, err);
    out.flush();
    err.flush();
    if (out.errorNumber() != 0)
        return kTrouble;
    return status;
}

int writeFolderReport(const std::array<std::string, 2>& paths,
                      const std::vector<std::string>& excluded, bool json, OutputStream& out,
                      OutputStream& err)
{
    FolderCompareOptions options;
    options.excluded = ExcludePatterns(excluded);
    return writeFolderComparison(compareFolders(paths, options), json, out, err);
}

} // namespace zorvane
