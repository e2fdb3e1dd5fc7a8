/*
 * Starts the main window from a settings store in four conditions (nothing stored, a bad value, a
 * damaged file, a refused folder) and checks what the user then meets: a window, an error box or a
 * notice. Two tests go through the fixture's start() and read its shared window and dialogs. The
 * other two call startMainWindow themselves, once per table row, with a store and dialog service
 * made for that row. Whatever a test puts on disk has to be there before the start.
 */
#include "support/MainWindowFixture.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

using namespace zorvane;

namespace {

using Startup = MainWindowFixture;

TEST_F(Startup, NothingStoredOpensTheDesignedWindow)
{
    start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), S("Zorvane"));
    // A twip is 1/1440 inch, so 96 dpi makes 15 twips a pixel: 10575 / 15 = 705 and 6405 / 15 =
    // 427.
    EXPECT_EQ(window->width(), 705);  // 10575 twips at 96 dpi
    EXPECT_EQ(window->height(), 427); // 6405 twips
    EXPECT_TRUE(action("SplitPane")->isChecked());
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Horizontal);
    EXPECT_EQ(message(), S("Message"));
    // Qt reports children of a hidden window as not visible, so this says something about the
    // label only because the window was found visible above.
    EXPECT_FALSE(child<QLabel>("lblFile1")->isVisible());
    EXPECT_FALSE(scrollBar()->isEnabled());
    EXPECT_FALSE(action("mnuFileRecent0")->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

struct BadStart
{
    const char* name;
    const char* text;
    const char* prefix;
};

TEST_F(Startup, AnUnreadableSettingStopsWithOneErrorBox)
{
    // Text of the wrong kind gives Error 13. 99999999999 is well-formed digits but above the
    // 32-bit maximum of 2147483647, and gives Error 6.
    const BadStart cases[] = {
        {"Font", "Arial", "Error 13\r\n"},
        {"MainWindowWidth", "wide", "Error 13\r\n"},
        {"MainWindowTop", "99999999999", "Error 6\r\n"},
    };
    for (const BadStart& c : cases) {
        // Made anew for each row: a bad value left by the row before could stop the start first,
        // and its box would upset the count of one.
        TempStore fresh;
        ScriptedDialogService boxes;
        fresh.open().setText(S("Software\\Zorvane\\General"), S(c.name), S(c.text));
        EXPECT_EQ(startMainWindow(settings, fresh.open(), boxes), nullptr) << c.name;
        // ASSERT rather than EXPECT, because messages[0] is out of range in an empty list.
        ASSERT_EQ(boxes.messages.size(), 1) << c.name;
        const auto& box = boxes.messages[0];
        EXPECT_TRUE(box.text.startsWith(S(c.prefix))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(S(c.name))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(S(c.text))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(fresh.path)) << qPrintable(box.text);
        EXPECT_EQ(box.title, S("Zorvane"));
        EXPECT_EQ(box.icon, MessageIcon::Critical);
    }
}

TEST_F(Startup, ACorruptStoreIsSetAsideAndTheProgramStillStarts)
{
    // QFile::open does not create missing folders, so the store's folder is made first.
    QDir().mkpath(QFileInfo(store.path).absolutePath());
    QFile junk(store.path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing writes out what QFile still buffers, so start() meets all 4096 bytes.
    junk.close();
    start();
    EXPECT_TRUE(window->isVisible());
    // The user is told once, with the name the damaged file now has.
    const QStringList aside = QDir(QFileInfo(store.path).absolutePath())
                                  .entryList({S("settings.db.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto& box = dialogs.messages[0];
    EXPECT_TRUE(box.text.contains(QFileInfo(store.path).absolutePath() + S("/") + aside.first()))
        << qPrintable(box.text);
    EXPECT_EQ(box.title, S("Zorvane"));
    // A warning, unlike the critical box for an unreadable setting, since here the program goes
    // on.
    EXPECT_EQ(box.icon, MessageIcon::Warning);
}

// A store in a folder that is another user's or that others may write to (the group too) is
// refused, but the program starts with the defaults, keeps settings in memory for the run, and
// says once, without blocking the window, which folder was refused.
TEST_F(Startup, AStoreInARefusedFolderStartsWithTheDefaultsAndSaysWhy)
{
    // Each row gives one ground for refusal: 0775 and 0777 let others write to the tester's own
    // folder, while 0755 does not, which leaves the owner as the only reason in the last row.
    const struct
    {
        const char* name;
        mode_t mode;
        bool anotherUsers;
        const char* reason;
    } cases[] = {
        {"own, group may write", 0775, false, "other users may write to it"},
        {"own, all may write", 0777, false, "other users may write to it"},
        {"another user's", 0755, true, "belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = store.dir.path() + S("/") + S(c.name);
        const QByteArray encoded = QFile::encodeName(folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The umask cuts down the mode mkpath gives (022 turns 0777 into 0755); chmod is not
        // subject to it.
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
        // The && keeps chown away from the rows that stay the tester's own. Without the privilege
        // to change owners the call fails, and the row is skipped, not failed.
        if (c.anotherUsers && ::chown(encoded.constData(), 65534, 65534) != 0) {
            std::cout << "[   INFO   ] skipped \"" << c.name << "\": needs root to give it away\n";
            continue;
        }
        zorvane::SettingsStore refused(folder + S("/settings.db"));
        ScriptedDialogService seen;
        Settings inMemory;
        const auto shown = startMainWindow(inMemory, refused, seen);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(inMemory, Settings{});
        EXPECT_TRUE(seen.messages.isEmpty()) << qPrintable(seen.messages.value(0).text);
        ASSERT_EQ(seen.notices.size(), 1);
        EXPECT_TRUE(seen.notices[0].text.contains(folder)) << qPrintable(seen.notices[0].text);
        EXPECT_TRUE(seen.notices[0].text.contains(S(c.reason))) << qPrintable(seen.notices[0].text);
        EXPECT_TRUE(seen.notices[0].text.contains(S("default settings")));

        // A setting changed during the run is kept for it; closing reports nothing and leaves no
        // file behind.
        shown->findChild<QAction*>(S("mnuViewLineNumbers"))->trigger();
        // Read back before close(), so the change has to reach the store when the action is
        // triggered, not at closing.
        EXPECT_EQ(refused.text(S("Software\\Zorvane\\General"), S("LineNumbers")), S("False"));
        shown->close();
        EXPECT_TRUE(seen.messages.isEmpty()) << qPrintable(seen.messages.value(0).text);
        EXPECT_FALSE(QFileInfo::exists(folder + S("/settings.db")));
        // The word struct is required, because the function stat hides the type of the same name.
        struct stat after
        {
        };
        ASSERT_EQ(::stat(encoded.constData(), &after), 0);
        // The mask drops the file type bits, so a folder's 040775 compares as 0775. Equality shows
        // that the run did not alter the refused folder's permissions.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
}

} // namespace
