#include "support/MainWindowFixture.h"
#include "support/TestText.h"

#include <QLabel>
#include <QSplitter>

using namespace zorvane;

namespace {

using Startup = MainWindowFixture;

TEST_F(Startup, NothingStoredOpensTheDesignedWindow)
{
    start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), S("Zorvane"));
    EXPECT_EQ(window->width(), 705);  // 10575 twips at 96 dpi
    EXPECT_EQ(window->height(), 427); // 6405 twips
    EXPECT_TRUE(action("SplitPane")->isChecked());
    EXPECT_EQ(child<QSplitter>("SSSplitter")->orientation(), Qt::Horizontal);
    EXPECT_EQ(message(), S("Message"));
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
    const BadStart cases[] = {
        {"Font", "Arial", "Error 13\r\n"},
        {"MainWindowWidth", "wide", "Error 13\r\n"},
        {"MainWindowTop", "99999999999", "Error 6\r\n"},
    };
    for (const BadStart& c : cases) {
        TempStore fresh;
        ScriptedDialogService boxes;
        fresh.open().setText(S("Software\\Zorvane\\General"), S(c.name), S(c.text));
        EXPECT_EQ(startMainWindow(settings, fresh.open(), boxes), nullptr) << c.name;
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
    QDir().mkpath(QFileInfo(store.path).absolutePath());
    QFile junk(store.path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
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
    EXPECT_EQ(box.icon, MessageIcon::Warning);
}

// A store in a folder that others may write to is refused: one box naming the folder, no window.
TEST_F(Startup, AStoreInAFolderOthersMayWriteToStopsWithOneBox)
{
    const QString shared = QFileInfo(store.path).absolutePath();
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther));
    EXPECT_EQ(startMainWindow(settings, store.open(), dialogs), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto& box = dialogs.messages[0];
    EXPECT_TRUE(box.text.contains(shared)) << qPrintable(box.text);
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_FALSE(QFileInfo::exists(store.path));
}

} // namespace
