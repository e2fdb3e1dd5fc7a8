#include "app/basRegistry.h"
#include "support/TestText.h"
#include "support/TempStore.h"
#include "ui/RecentMenu.h"
#include "ui/clsRecent.h"

#include <gtest/gtest.h>

#include <map>

using namespace zorvane;

namespace {

const QString Key = QStringLiteral("Software\\Zorvane\\Recent");

QStringList entries(const clsRecent& recent)
{
    QStringList paths;
    for (qsizetype i = 1; i <= recent.count(); ++i)
        paths.append(recent.Item(i));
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
    clsRecent recent;
    EXPECT_EQ(recent.Number(), 5);
    recent.setNumber(10);
    for (int i = 1; i <= 11; ++i)
        recent.Add(QStringLiteral("/f%1").arg(i));
    EXPECT_EQ(recent.count(), 10);
    EXPECT_EQ(recent.Item(1), S("/f11"));
    EXPECT_EQ(recent.Item(10), S("/f2"));
    EXPECT_EQ(recent.Item(0), QString());
    EXPECT_EQ(recent.Item(11), QString());

    recent.Add(S("/f9")); // at position 3: moves to the top, nothing dropped
    EXPECT_EQ(recent.count(), 10);
    EXPECT_EQ(entries(recent).mid(0, 4), (QStringList{S("/f9"), S("/f11"), S("/f10"), S("/f8")}));
}

// Linux file names are case-sensitive: two paths are one entry only when they are equal.
TEST(Recent, PathsAreOneEntryOnlyWhenEqual)
{
    clsRecent recent;
    recent.Add(S("/tmp/A.txt"));
    recent.Add(S("/tmp/a.txt"));
    EXPECT_EQ(entries(recent), (QStringList{S("/tmp/a.txt"), S("/tmp/A.txt")}));
    recent.Add(S("/tmp/A.txt"));
    EXPECT_EQ(entries(recent), (QStringList{S("/tmp/A.txt"), S("/tmp/a.txt")}));
    recent.Remove(S("/TMP/A.TXT"));
    recent.Remove(S("not listed"));
    EXPECT_EQ(recent.count(), 2);
    recent.Remove(S("/tmp/A.txt"));
    EXPECT_EQ(entries(recent), QStringList{S("/tmp/a.txt")});
}

TEST(Recent, SaveAndLoadRoundTrip)
{
    TempStore store;
    clsRecent saved;
    saved.Add(S("/a.txt"));
    saved.Add(S("/b.txt"));
    saved.Save(store.root, Key);
    EXPECT_EQ(GetRegValues(store.root, Key), (QStringList{QString(), S("1 = /b.txt"), S("2 = /a.txt")}));

    clsRecent loaded;
    loaded.Load(store.root, Key);
    EXPECT_EQ(entries(loaded), (QStringList{S("/b.txt"), S("/a.txt")}));

    clsRecent empty;
    empty.Save(store.root, Key); // an empty list leaves no key behind
    EXPECT_EQ(GetRegValues(store.root, Key), QStringList{QString()});
    loaded.Load(store.root, Key); // nothing stored: the list keeps what it had
    EXPECT_EQ(loaded.count(), 2);
}

TEST(Recent, TwelveStoredValuesLoadWholeAndAddDropsOnlyOne)
{
    TempStore store;
    for (int i = 1; i <= 12; ++i)
        SaveRegString(store.root, Key, QString::number(i), QStringLiteral("/f%1").arg(i));
    clsRecent recent;
    recent.setNumber(10);
    recent.Load(store.root, Key);
    EXPECT_EQ(recent.count(), 12);

    FakeMenu menu;
    recent.Update(menu);
    EXPECT_EQ(menu.captions[10], S("&10 /f10"));
    EXPECT_EQ(menu.captions.count(11), 0u);

    recent.Add(S("/new"));
    EXPECT_EQ(recent.count(), 12);
    EXPECT_EQ(recent.Item(1), S("/new"));
}

TEST(Recent, LoadSkipsRepeatedAndEmptyStoredPaths)
{
    TempStore store;
    SaveRegString(store.root, Key, S("1"), S("/Same.txt"));
    SaveRegString(store.root, Key, S("2"), S("/SAME.TXT")); // another file
    SaveRegString(store.root, Key, S("3"), QString());
    SaveRegString(store.root, Key, S("4"), S("/other = with equals.txt"));
    SaveRegString(store.root, Key, S("5"), S("/Same.txt"));
    clsRecent recent;
    recent.Load(store.root, Key);
    EXPECT_EQ(entries(recent),
              (QStringList{S("/Same.txt"), S("/SAME.TXT"), S("/other = with equals.txt")}));
}

TEST(Recent, UpdateShowsCaptionsAndHidesTheRest)
{
    clsRecent recent;
    FakeMenu menu;
    recent.Update(menu);
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(menu.visible[i]) << i;

    recent.Add(S("/c"));
    recent.Add(S("/b"));
    recent.Add(S("/a"));
    recent.Update(menu);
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
        EXPECT_EQ(clsRecent::Caption(1, S(path)), S(caption));
        EXPECT_EQ(clsRecent::PathOfCaption(S(caption)), S(path));
    }
    EXPECT_EQ(clsRecent::PathOfCaption(S("&2 C:\\My Files\\b.txt")), S("C:\\My Files\\b.txt"));
}

} // namespace
