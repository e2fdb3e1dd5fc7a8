#include "store/SettingsStore.h"
#include "support/TempStore.h"
#include "support/TestText.h"
#include "ui/RecentFiles.h"
#include "ui/RecentMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;

namespace {

const QString Key = QStringLiteral("Software\\Zorvane\\Recent");

QStringList entries(const RecentFiles& recent)
{
    QStringList paths;
    for (qsizetype i = 1; i <= recent.count(); ++i)
        paths.append(recent.item(i));
    return paths;
}

struct FakeMenu : RecentMenu
{
    std::map<int, QString> captions;
    std::map<int, bool> visible;
    int lastIndex() const override { return 10; }
    void setCaption(int index, const QString& caption) override { captions[index] = caption; }
    void setVisible(int index, bool shown) override { visible[index] = shown; }
};

TEST(Recent, AddKeepsNewestFirstWithinCapacity)
{
    RecentFiles recent;
    EXPECT_EQ(recent.capacity(), 5);
    recent.setCapacity(10);
    for (int i = 1; i <= 11; ++i)
        recent.add(QStringLiteral("/f%1").arg(i));
    EXPECT_EQ(recent.count(), 10);
    EXPECT_EQ(recent.item(1), S("/f11"));
    EXPECT_EQ(recent.item(10), S("/f2"));
    EXPECT_EQ(recent.item(0), QString());
    EXPECT_EQ(recent.item(11), QString());

    recent.add(S("/f9")); // at position 3: moves to the top, nothing dropped
    EXPECT_EQ(recent.count(), 10);
    EXPECT_EQ(entries(recent).mid(0, 4), (QStringList{S("/f9"), S("/f11"), S("/f10"), S("/f8")}));
}

// Linux file names are case-sensitive: two paths are one entry only when they are equal.
TEST(Recent, PathsAreOneEntryOnlyWhenEqual)
{
    RecentFiles recent;
    recent.add(S("/tmp/A.txt"));
    recent.add(S("/tmp/a.txt"));
    EXPECT_EQ(entries(recent), (QStringList{S("/tmp/a.txt"), S("/tmp/A.txt")}));
    recent.add(S("/tmp/A.txt"));
    EXPECT_EQ(entries(recent), (QStringList{S("/tmp/A.txt"), S("/tmp/a.txt")}));
    recent.remove(S("/TMP/A.TXT"));
    recent.remove(S("not listed"));
    EXPECT_EQ(recent.count(), 2);
    recent.remove(S("/tmp/A.txt"));
    EXPECT_EQ(entries(recent), QStringList{S("/tmp/a.txt")});
}

TEST(Recent, SaveAndLoadRoundTrip)
{
    TempStore store;
    RecentFiles saved;
    saved.add(S("/a.txt"));
    saved.add(S("/b.txt"));
    saved.save(store.open(), Key);
    EXPECT_EQ(listing(store.open(), Key),
              (QStringList{QString(), S("1 = /b.txt"), S("2 = /a.txt")}));

    RecentFiles loaded;
    loaded.load(store.open(), Key);
    EXPECT_EQ(entries(loaded), (QStringList{S("/b.txt"), S("/a.txt")}));

    RecentFiles empty;
    empty.save(store.open(), Key); // an empty list leaves no key behind
    EXPECT_EQ(listing(store.open(), Key), QStringList{QString()});
    loaded.load(store.open(), Key); // nothing stored: the list keeps what it had
    EXPECT_EQ(loaded.count(), 2);
}

// Every stored value is loaded, whatever the capacity; the menu shows the first ten, and each
// later add removes only one entry, so the list keeps its length.
TEST(Recent, TwelveStoredValuesLoadWholeAndEachAddRemovesOne)
{
    TempStore store;
    for (int i = 1; i <= 12; ++i)
        store.open().setText(Key, QString::number(i), QStringLiteral("/f%1").arg(i));
    RecentFiles recent;
    recent.setCapacity(10);
    recent.load(store.open(), Key);
    EXPECT_EQ(recent.count(), 12);
    EXPECT_EQ(recent.item(12), S("/f12"));

    FakeMenu menu;
    recent.update(menu);
    EXPECT_EQ(menu.captions[10], S("&10 /f10"));
    EXPECT_EQ(menu.captions.count(11), 0u);

    recent.add(S("/new"));
    EXPECT_EQ(recent.count(), 12);
    EXPECT_EQ(recent.item(1), S("/new"));
    EXPECT_EQ(recent.item(12), S("/f11"));
    recent.add(S("/f3")); // listed: moves up, and the add still removes one past the capacity
    EXPECT_EQ(recent.count(), 11);
    EXPECT_EQ(recent.item(1), S("/f3"));
    EXPECT_EQ(recent.item(11), S("/f10"));

    // Saved, the twelve land as they stand.
    ASSERT_TRUE(recent.save(store.open(), Key));
    RecentFiles again;
    again.setCapacity(10);
    again.load(store.open(), Key);
    EXPECT_EQ(entries(again), entries(recent));
}

// A list of 100,000 entries loads whole and saves whole (loading and saving are linear; see
// bench/ for the figures).
TEST(Recent, AHundredThousandEntriesLoadAndSave)
{
    TempStore store;
    constexpr int Count = 100000;
    ASSERT_TRUE(store.open().replaceList(Key, [](const QList<StoredText>&) {
        QStringList paths;
        for (int i = 1; i <= Count; ++i)
            paths.append(QStringLiteral("/many/f%1.txt").arg(i));
        return paths;
    }));
    RecentFiles recent;
    recent.setCapacity(10);
    recent.load(store.open(), Key);
    ASSERT_EQ(recent.count(), Count);
    EXPECT_EQ(recent.item(Count), S("/many/f100000.txt"));
    recent.add(S("/many/f7.txt"));
    recent.add(S("/new.txt"));
    ASSERT_TRUE(recent.save(store.open(), Key));

    // Each add removed the last entry: the list holds one less.
    const QList<StoredText> saved = store.open().values(Key);
    ASSERT_EQ(saved.size(), Count - 2 + 1);
    EXPECT_EQ(saved[0].text, S("/new.txt"));
    EXPECT_EQ(saved[1].text, S("/many/f7.txt"));
    EXPECT_EQ(saved[2].text, S("/many/f1.txt"));
    EXPECT_EQ(saved.last().name, QString::number(Count - 1));
    EXPECT_EQ(saved.last().text, S("/many/f99998.txt"));
}

TEST(Recent, LoadSkipsRepeatedAndEmptyStoredPaths)
{
    TempStore store;
    store.open().setText(Key, S("1"), S("/Same.txt"));
    store.open().setText(Key, S("2"), S("/SAME.TXT")); // another file
    store.open().setText(Key, S("3"), QString());
    store.open().setText(Key, S("4"), S("/other = with equals.txt"));
    store.open().setText(Key, S("5"), S("/Same.txt"));
    RecentFiles recent;
    recent.load(store.open(), Key);
    EXPECT_EQ(entries(recent),
              (QStringList{S("/Same.txt"), S("/SAME.TXT"), S("/other = with equals.txt")}));
}

TEST(Recent, UpdateShowsCaptionsAndHidesTheRest)
{
    RecentFiles recent;
    FakeMenu menu;
    recent.update(menu);
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(menu.visible[i]) << i;

    recent.add(S("/c"));
    recent.add(S("/b"));
    recent.add(S("/a"));
    recent.update(menu);
    EXPECT_TRUE(menu.visible[0]);
    EXPECT_EQ(menu.captions[1], S("&1 /a"));
    EXPECT_EQ(menu.captions[3], S("&3 /c"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(menu.visible[i]) << i;
    for (int i = 4; i <= 10; ++i)
        EXPECT_FALSE(menu.visible[i]) << i;
}

TEST(Recent, CaptionsShowAmpersandsAndGiveThePathBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/R&D notes.txt", "&1 /tmp/R&&D notes.txt"},
        {"/a&&b", "&1 /a&&&&b"},
        {"/My Files/b.txt", "&1 /My Files/b.txt"},
    };
    for (const auto& [path, caption] : cases) {
        EXPECT_EQ(RecentFiles::caption(1, S(path)), S(caption));
        EXPECT_EQ(RecentFiles::pathOfCaption(S(caption)), S(path));
    }
    EXPECT_EQ(RecentFiles::pathOfCaption(S("&2 C:\\My Files\\b.txt")), S("C:\\My Files\\b.txt"));
}

} // namespace

namespace {

// Two instances on one store, each adding a file and exiting in turn: neither loses the other's.
TEST(Recent, SavingKeepsWhatAnotherInstanceStoredMeanwhile)
{
    TempStore store;
    for (int i = 1; i <= 3; ++i)
        store.open().setText(Key, QString::number(i), QStringLiteral("/old%1").arg(i));
    SettingsStore first(store.path);
    SettingsStore second(store.path);
    RecentFiles one;
    RecentFiles two;
    one.setCapacity(10);
    two.setCapacity(10);
    one.load(first, Key);
    two.load(second, Key);

    two.add(S("/two"));
    EXPECT_TRUE(two.save(second, Key));
    one.add(S("/one"));
    one.remove(S("/old3"));
    EXPECT_TRUE(one.save(first, Key));

    EXPECT_EQ(listing(store.open(), Key), (QStringList{QString(), S("1 = /one"), S("2 = /two"),
                                                       S("3 = /old1"), S("4 = /old2")}));
    EXPECT_EQ(entries(one), (QStringList{S("/one"), S("/two"), S("/old1"), S("/old2")}));
}

TEST(Recent, TheMergedListIsTrimmedToTheCapacity)
{
    TempStore store;
    for (int i = 1; i <= 3; ++i)
        store.open().setText(Key, QString::number(i), QStringLiteral("/g%1").arg(i));
    RecentFiles recent;
    recent.setCapacity(3);
    recent.load(store.open(), Key);

    SettingsStore otherStore(store.path);
    RecentFiles other;
    other.setCapacity(3);
    other.load(otherStore, Key);
    other.add(S("/x1"));
    other.add(S("/x2"));
    EXPECT_TRUE(other.save(otherStore, Key));

    recent.add(S("/mine"));
    EXPECT_TRUE(recent.save(store.open(), Key));
    EXPECT_EQ(listing(store.open(), Key),
              (QStringList{QString(), S("1 = /mine"), S("2 = /x2"), S("3 = /x1")}));
}

// One instance of the program in a process of its own, on the store file: it loads the recent
// list, then adds its files and saves when told to.
class InstanceProcess
{
  public:
    InstanceProcess(const QString& storePath, const QStringList& files)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            run(storePath, files, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_commands = toChild[1];
        m_replies = fromChild[0];
    }
    ~InstanceProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_commands);
        ::close(m_replies);
    }

    bool started() const { return m_pid > 0; }
    // Sends a command and waits for the reply: 'A' adds the files in order, 'S' saves and ends
    // the process. The reply is '+' when done, '-' when the save failed.
    char tell(char command)
    {
        char reply = '?';
        if (::write(m_commands, &command, 1) != 1 || ::read(m_replies, &reply, 1) != 1)
            return '?';
        return reply;
    }
    char loaded()
    {
        char reply = '?';
        return ::read(m_replies, &reply, 1) == 1 ? reply : '?';
    }
    bool ended()
    {
        int status = 0;
        const bool done =
            ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        m_pid = -1;
        return done;
    }

  private:
    [[noreturn]] static void run(const QString& storePath, const QStringList& files, int commands,
                                 int replies)
    {
        SettingsStore store(storePath);
        RecentFiles recent;
        recent.setCapacity(10);
        recent.load(store, Key);
        const auto reply = [replies](char c) { return ::write(replies, &c, 1) == 1; };
        reply('+');
        for (char command = 0; ::read(commands, &command, 1) == 1;) {
            if (command == 'A') {
                for (const QString& file : files)
                    recent.add(file);
                reply('+');
            } else if (command == 'S') {
                reply(recent.save(store, Key) ? '+' : '-');
                ::_exit(0);
            }
        }
        ::_exit(1);
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_replies = -1;
};

// Two instances in two processes on one store: A opens k20 and k21, then B opens k30 and k10
// again; B exits, then A. Every file either used is kept, in order of last use, as many as the
// list holds.
TEST(Recent, TwoProcessesKeepEveryFileEitherUsedInOrderOfLastUse)
{
    TempStore store;
    RecentFiles start;
    start.setCapacity(10);
    for (int i = 10; i >= 1; --i)
        start.add(QStringLiteral("/k%1").arg(i));
    ASSERT_TRUE(start.save(store.open(), Key));

    InstanceProcess a(store.path, {S("/k20"), S("/k21")});
    InstanceProcess b(store.path, {S("/k30"), S("/k10")});
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.loaded(), '+');
    ASSERT_EQ(b.loaded(), '+');
    ASSERT_EQ(a.tell('A'), '+');
    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // B's files are opened later
    ASSERT_EQ(b.tell('A'), '+');
    ASSERT_EQ(b.tell('S'), '+');
    EXPECT_TRUE(b.ended());
    ASSERT_EQ(a.tell('S'), '+');
    EXPECT_TRUE(a.ended());

    RecentFiles after;
    after.load(store.open(), Key);
    EXPECT_EQ(entries(after), (QStringList{S("/k10"), S("/k30"), S("/k21"), S("/k20"), S("/k1"),
                                           S("/k2"), S("/k3"), S("/k4"), S("/k5"), S("/k6")}));
}

// Killed at any moment while it saves, a process leaves the whole list it saved last or the one
// before, never a part of one: the save is one transaction.
TEST(Recent, KillNineDuringSavesLeavesAWholeList)
{
    TempStore store;
    RecentFiles first;
    first.setCapacity(10);
    for (int i = 1; i <= 10; ++i)
        first.add(QStringLiteral("/start/f%1").arg(i));
    ASSERT_TRUE(first.save(store.open(), Key));
    std::mt19937 random(20261216);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore own(store.path);
            RecentFiles recent;
            recent.setCapacity(10);
            recent.load(own, Key);
            for (int n = 0;; ++n) {
                recent.add(QStringLiteral("/round%1/f%2").arg(round).arg(n));
                recent.save(own, Key);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        SettingsStore after(store.path);
        const QList<StoredText> values = after.values(Key);
        ASSERT_EQ(values.size(), 10) << "round " << round;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(values[i].name, QString::number(i + 1)) << "round " << round;
    }
}

} // namespace
