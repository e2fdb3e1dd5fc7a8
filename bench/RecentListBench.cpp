// Times the recent list on a store that holds many entries: loading it at start, and saving it
// (merged with the stored list, in one transaction) at exit, as the window does.
//
//   zorvane_bench_recent [ENTRIES...]      (default 1000 10000 100000)
//
// Prints one Markdown table row per size: the time to load, and to save after two adds.

#include "store/SettingsStore.h"
#include "ui/RecentFiles.h"

#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace zorvane;

namespace {

const QString Key = QStringLiteral("Software\\Zorvane\\Recent");

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(int entries)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path() + QStringLiteral("/settings.db"));
    store.replaceList(Key, [entries](const QList<StoredText>&) {
        QStringList paths;
        for (int i = 1; i <= entries; ++i)
            paths.append(QStringLiteral("/home/user/projects/file%1.txt").arg(i));
        return paths;
    });
    RecentFiles recent;
    recent.setCapacity(10);
    auto start = std::chrono::steady_clock::now();
    recent.load(store, Key);
    const double load = secondsSince(start);
    recent.add(QStringLiteral("/home/user/projects/file7.txt"));
    recent.add(QStringLiteral("/home/user/new.txt"));
    start = std::chrono::steady_clock::now();
    const bool saved = recent.save(store, Key);
    const double save = secondsSince(start);
    std::printf("| %d | %lld | %.3f s | %.3f s%s |\n", entries,
                static_cast<long long>(recent.count()), load, save, saved ? "" : " (failed)");
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("| entries | loaded | load | save |\n|---|---|---|---|\n");
    if (argc < 2) {
        for (int entries : {1000, 10000, 100000})
            measure(entries);
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        measure(std::atoi(argv[i]));
    return 0;
}
