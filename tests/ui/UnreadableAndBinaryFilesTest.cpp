#include "support/MainWindowFixture.h"
#include "support/TestText.h"

#include <QLabel>

#include <sys/stat.h>
#include <unistd.h>

using namespace zorvane;

namespace {

class UnreadableAndBinaryFilesTest : public MainWindowFixture
{
  protected:
    void SetUp() override { good = writeFile(S("good.txt"), "alpha\nbeta\n"); }

    // A path that cannot be read, of each kind a user meets; empty where this user can read
    // anything (root).
    QString badPath(const char* kind)
    {
        const QString k = QString::fromUtf8(kind);
        if (k == S("missing"))
            return files.path() + S("/missing.txt");
        if (k == S("folder"))
            return files.path();
        if (::geteuid() == 0)
            return QString(); // root reads files whatever their mode
        const QString locked = writeFile(S("locked.txt"), "secret\n");
        ::chmod(QFile::encodeName(locked).constData(), 0);
        return locked;
    }

    bool shown(const char* name) const { return !child<QWidget>(name)->isHidden(); }

    // Nothing of a compare on screen: no result, no text, no watch on the files.
    void expectNothingCompared()
    {
        EXPECT_FALSE(comparisonShown());
        EXPECT_TRUE(pane(1)->text().isEmpty());
        EXPECT_TRUE(pane(2)->text().isEmpty());
        EXPECT_FALSE(pane(1)->isEnabled());
        EXPECT_FALSE(action("mnuViewReload")->isEnabled());
        EXPECT_FALSE(shown("picReload")); // a file that never existed is not called deleted
    }

    QString good;
};

// The error box and the recent list stay as they were; what changes is that no compare runs
// against an empty text: the pane of the file says why, and the status bar names the file.
TEST_F(UnreadableAndBinaryFilesTest, AFileThatCannotBeReadIsNotComparedAsEmpty)
{
    start();
    // A compare on screen first: a failed pair must not leave it standing either.
    dialogs.openAnswers = {good, good};
    action("Open")->trigger();
    waitForCompare();
    ASSERT_TRUE(comparisonShown());

    for (const char* kind : {"missing", "folder", "unreadable"}) {
        const QString bad = badPath(kind);
        if (bad.isEmpty())
            continue;
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::string(kind) + " as file #" + std::to_string(side + 1));
            dialogs.messages.clear();
            dialogs.openAnswers = {side == 0 ? bad : good, side == 0 ? good : bad};
            action("Open")->trigger();
            waitForCompare();

            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].text.contains(S(" opening file.\r\n")));
            EXPECT_EQ(recentItem(1), side == 0 ? good : bad); // both chosen files are listed
            EXPECT_EQ(recentItem(side == 0 ? 2 : 1), bad);
            expectNothingCompared();
            const QString number = QString::number(side + 1);
            EXPECT_EQ(message(), S("File #") + number + S(" (") + bad +
                                     S(") could not be read; nothing was compared."));
            TextPane* failed = pane(side + 1);
            EXPECT_TRUE(failed->notice().startsWith(S("Could not read File #") + number))
                << qPrintable(failed->notice());
            EXPECT_TRUE(failed->notice().contains(bad)) << qPrintable(failed->notice());
            EXPECT_TRUE(pane(2 - side)->notice().isEmpty());
        }
    }

    // A readable pair afterwards compares as usual, and the notices are gone.
    dialogs.openAnswers = {good, good};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_TRUE(comparisonShown());
    EXPECT_TRUE(pane(1)->notice().isEmpty());
    EXPECT_TRUE(pane(2)->notice().isEmpty());
    EXPECT_EQ(pane(1)->text(), S("alpha\nbeta\n"));
}

TEST_F(UnreadableAndBinaryFilesTest, FailedReadsFromTheCommandLineAndTheRecentList)
{
    start();
    const QString missing = files.path() + S("/missing.txt");
    window->openFromCommandLine({missing, good});
    waitForCompare();
    EXPECT_EQ(dialogs.messages.size(), 1);
    expectNothingCompared();
    EXPECT_TRUE(pane(1)->notice().contains(missing));

    // One file alone that cannot be read is not "selected" either.
    window->openFromCommandLine({files.path()});
    waitForCompare();
    EXPECT_EQ(dialogs.messages.size(), 2);
    expectNothingCompared();
    EXPECT_EQ(message(),
              S("File #1 (") + files.path() + S(") could not be read; nothing was compared."));
}

// A zero byte near the start makes a file look binary: a bar says so, and the compare runs and
// reports as it would for any text.
TEST_F(UnreadableAndBinaryFilesTest, ABinaryFileIsComparedAsTextUnderAWarning)
{
    const QString binary = writeFile(S("tool.bin"), QByteArray("\x7F"
                                                               "ELF\0\0\x01\nbeta\n",
                                                               11));
    const QString other = writeFile(S("other.bin"), QByteArray("x\0y\n", 4));
    start();
    const struct
    {
        QString file1, file2;
        QString bar; // empty: the bar stays hidden
    } cases[] = {
        {good, good, QString()},
        {binary, good,
         S("File 1 looks like a binary file (it holds zero bytes); it is compared as text.")},
        {good, binary,
         S("File 2 looks like a binary file (it holds zero bytes); it is compared as text.")},
        {binary, other,
         S("Files 1 and 2 look like binary files (they hold zero bytes); they are compared as "
           "text.")},
        {good, good, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file1 + S(" / ") + c.file2));
        dialogs.openAnswers = {c.file1, c.file2};
        action("Open")->trigger();
        waitForCompare();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_TRUE(comparisonShown());
        EXPECT_EQ(shown("picBinary"), !c.bar.isEmpty());
        if (!c.bar.isEmpty()) {
            EXPECT_EQ(child<QLabel>("lblBinary")->text(), c.bar);
        }
    }

    // The result is the one any text gets: the binary file's lines are compared as they are.
    dialogs.openAnswers = {binary, good};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    EXPECT_EQ(pane(1)->text().size(), 11);
}

} // namespace
