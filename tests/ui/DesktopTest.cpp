// The window as a desktop program: captions from labels, files dropped on it, files changed on
// disk while shown, and file names that are not UTF-8 through drops and the recent list.
#include "compare/FileNameBytes.h"
#include "support/MainWindowFixture.h"
#include "support/ShownToolTip.h"
#include "ui/FileWatch.h"
#include "ui/RecentFiles.h"
#include "ui/RecentPathForm.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

class DesktopTest : public MainWindowFixture
{
  protected:
    QString caption(int n) const { return child<QLabel>(n == 1 ? "lblFile1" : "lblFile2")->text(); }
    QWidget* reloadBar() const { return child<QWidget>("picReload"); }
    QString reloadText() const { return child<QLabel>("lblReload")->text(); }

    // Drags the URLs over the window and drops them on the given widget's middle, through the
    // window's own drag and drop events; whether the drop was taken.
    bool drop(const QList<QUrl>& urls, QWidget* on)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = on->mapTo(window.get(), on->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        waitForCompare();
        return dropped.isAccepted();
    }
    bool drop(const QStringList& paths, QWidget* on)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        return drop(urls, on);
    }

    // Numbered lines "line 1" ... "line n", one of them changed when asked.
    static QByteArray numbered(int count, int changed = 0)
    {
        QByteArray text;
        for (int i = 1; i <= count; ++i)
            text += (i == changed ? "changed " : "line ") + QByteArray::number(i) + '\n';
        return text;
    }

    void showPair()
    {
        start();
        a = writeFile(S("a.txt"), "one\ntwo\n");
        b = writeFile(S("b.txt"), "one\nthree\n");
        window->show();
        window->openFromCommandLine({a, b});
        waitForCompare();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QString a, b;
};

// Labels from the command line caption the panes instead of the temporary paths; a file chosen
// anew is captioned by its own path again.
TEST_F(DesktopTest, LabelsCaptionThePanesUntilAFileIsChosenAnew)
{
    start();
    a = writeFile(S("a.txt"), "one\ntwo\n");
    b = writeFile(S("b.txt"), "one\nthree\n");
    window->openFromCommandLine({a, b}, {S("a/notes.txt"), S("b/notes.txt")});
    waitForCompare();
    EXPECT_EQ(caption(1), S("a/notes.txt"));
    EXPECT_EQ(caption(2), S("b/notes.txt"));
    EXPECT_EQ(window->state().File1Path, a) << "the label names the file, the path reads it";

    window->openFromCommandLine({a, b}, {S("only file 1"), QString()});
    waitForCompare();
    EXPECT_EQ(caption(1), S("only file 1"));
    EXPECT_TRUE(caption(2).endsWith(S("b.txt"))) << qPrintable(caption(2));

    const QString c = writeFile(S("c.txt"), "one\n");
    ASSERT_TRUE(drop(QStringList{c}, pane(1)));
    EXPECT_TRUE(caption(1).endsWith(S("c.txt"))) << qPrintable(caption(1));
}

// Two files dropped anywhere are compared as file #1 and #2; one file dropped on a pane replaces
// that pane's file and compares again. Dropped files enter the recent list as chosen ones do.
TEST_F(DesktopTest, DroppedFilesAreComparedAndRemembered)
{
    start();
    window->show();
    a = writeFile(S("a.txt"), "one\ntwo\n");
    b = writeFile(S("b.txt"), "one\nthree\n");
    const QString c = writeFile(S("c.txt"), "one\ntwo\n");

    ASSERT_TRUE(drop(QStringList{a, b}, window->centralWidget()));
    EXPECT_EQ(window->state().File1Path, a);
    EXPECT_EQ(window->state().File2Path, b);
    EXPECT_EQ(pane(2)->text(), S("one\nthree\n"));
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));
    EXPECT_EQ(recentItem(1), b);
    EXPECT_EQ(recentItem(2), a);

    ASSERT_TRUE(drop(QStringList{c}, pane(2)));
    EXPECT_EQ(window->state().File1Path, a);
    EXPECT_EQ(window->state().File2Path, c);
    EXPECT_EQ(pane(2)->text(), S("one\ntwo\n"));
    EXPECT_EQ(message(), S("No differences found."));
    EXPECT_EQ(recentItem(1), c);

    ASSERT_TRUE(drop(QStringList{b}, pane(1)));
    EXPECT_EQ(window->state().File1Path, b);
    EXPECT_EQ(window->state().File2Path, c);
    EXPECT_EQ(pane(1)->text(), S("one\nthree\n"));
    EXPECT_EQ(recentCount(), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Three files, or something that is no local file, are not taken.
    const QString d = writeFile(S("d.txt"), "x");
    EXPECT_FALSE(drop(QStringList{a, b, d}, pane(1)));
    EXPECT_FALSE(drop(QList<QUrl>{QUrl(S("https://example.org/a.txt"))}, pane(1)));
    EXPECT_EQ(window->state().File1Path, b);
}

// A dropped folder gets the error a folder chosen in the dialog gets.
TEST_F(DesktopTest, DroppedFolderGetsTheDialogsError)
{
    start();
    window->show();
    a = writeFile(S("a.txt"), "one\n");
    dialogs.openAnswers = {files.path(), a};
    action("Open")->trigger();
    waitForCompare();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString chosenError = dialogs.messages[0].text;
    EXPECT_TRUE(chosenError.startsWith(S("Error 75 opening file.\r\n"))) << qPrintable(chosenError);

    ASSERT_TRUE(drop(QStringList{files.path()}, pane(1)));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, chosenError);
    EXPECT_EQ(dialogs.messages[1].icon, dialogs.messages[0].icon);
}

// A dropped file whose name is not UTF-8 arrives percent-encoded byte by byte and opens; the
// recent list keeps it across a save and a load, and its entry opens it again.
TEST_F(DesktopTest, NameThatIsNotUtf8ThroughDropAndRecentList)
{
    start();
    window->show();
    const QByteArray bytes = QFile::encodeName(files.path()) + "/caf\xE9.txt";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "latin\n", 6), 6);
    ::close(fd);
    b = writeFile(S("b.txt"), "latin\n");

    const QUrl url(S("file://") + QString::fromLatin1(bytes.toPercentEncoding("/")));
    ASSERT_TRUE(drop(QList<QUrl>{url, QUrl::fromLocalFile(b)}, pane(1)));
    EXPECT_TRUE(dialogs.messages.isEmpty())
        << qPrintable(dialogs.messages.value(0).text.toHtmlEscaped());
    EXPECT_EQ(fileText(0), S("latin\n"));
    EXPECT_EQ(message(), S("No differences found."));
    const QString latin1 = window->state().File1Path;
    EXPECT_EQ(recentItem(2), latin1);

    // Saved and loaded back: the same path, and the stored text is UTF-8 that reads back to it.
    window->close();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    zorvane::RecentFiles loaded;
    loaded.setCapacity(10);
    loaded.load(store.open(), S("Software\\Zorvane\\Recent"));
    EXPECT_EQ(loaded.item(2), latin1);
    const QString storedText = store.open().text(S("Software\\Zorvane\\Recent"), S("2"), QString());
    EXPECT_EQ(storedText, S("file://") + QString::fromLatin1(bytes.toPercentEncoding("/")));
    EXPECT_EQ(zorvane::storedRecentPath(b), b) << "a UTF-8 path is stored as it is";

    // A new window's recent entry opens the file: found by its bytes, not reported missing.
    window.reset();
    start();
    action("mnuFileRecent2")->trigger();
    waitForCompare();
    EXPECT_TRUE(dialogs.messages.isEmpty())
        << qPrintable(dialogs.messages.value(0).text.toHtmlEscaped());
    EXPECT_EQ(window->state().File1Path, latin1);
    EXPECT_EQ(fileText(0), S("latin\n"));
    ::unlink(bytes.constData()); // QTemporaryDir finds only names that are UTF-8
}

// A file changed in place while shown: the bar names it; Reload (F5) reads both again and keeps
// the scroll position.
TEST_F(DesktopTest, ChangedFileOffersReloadThatKeepsTheScrollPosition)
{
    start();
    a = writeFile(S("a.txt"), numbered(200));
    b = writeFile(S("b.txt"), numbered(200, 5));
    window->show();
    window->openFromCommandLine({a, b}, {QString(), S("b/label.txt")});
    waitForCompare();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QAction* reload = action("mnuViewReload");
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(reload->isEnabled());
    EXPECT_FALSE(reloadBar()->isVisible());
    scrollBar()->setValue(120);

    {
        QFile file(b);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(numbered(200, 150));
    }
    QTRY_VERIFY_WITH_TIMEOUT(reloadBar()->isVisible(), 5000);
    EXPECT_EQ(reloadText(), S("File 2 (b/label.txt) has changed on disk."));
    EXPECT_EQ(pane(2)->text(), QString::fromLatin1(numbered(200, 5))) << "nothing read yet";

    QTest::keyClick(window.get(), Qt::Key_F5);
    waitForCompare();
    EXPECT_EQ(pane(2)->text(), QString::fromLatin1(numbered(200, 150)));
    EXPECT_EQ(scrollBar()->value(), 120);
    EXPECT_EQ(topLine(), 120);
    EXPECT_EQ(caption(2), S("b/label.txt"));
    EXPECT_FALSE(reloadBar()->isVisible());
    EXPECT_EQ(message(), S("File 1: 1 difference found.  File 2: 1 difference found. "));

    // Where the files are now shorter than the position, the last line is shown.
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(numbered(50));
    }
    {
        QFile file(b);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(numbered(60));
    }
    QTRY_VERIFY_WITH_TIMEOUT(reloadText().contains(S("File 1")), 5000);
    child<QPushButton>("cmdReload")->click();
    waitForCompare();
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
    EXPECT_EQ(scrollBar()->maximum(), 60);
}

// Editors save by writing a new file and renaming it over the old one: noticed, and so is the
// next save after it, for the watch follows the new file. A deleted file is said so and its text
// stays shown, also after a reload.
TEST_F(DesktopTest, SaveByRenameAndDeletionAreNoticed)
{
    showPair();
    QSignalSpy changes(window->findChild<zorvane::FileWatch*>(), &zorvane::FileWatch::fileChanged);
    ASSERT_TRUE(changes.isValid());
    const auto saveByRename = [&](const QByteArray& text) {
        const QString temporary = files.path() + S("/.a.txt.swp");
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_EQ(
            std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(a).constData()),
            0);
    };

    saveByRename("one\nTWO\n");
    QTRY_VERIFY_WITH_TIMEOUT(reloadBar()->isVisible(), 5000);
    EXPECT_TRUE(reloadText().startsWith(S("File 1 (") + a + S(") has changed on disk.")))
        << qPrintable(reloadText());
    action("mnuViewReload")->trigger();
    waitForCompare();
    EXPECT_EQ(pane(1)->text(), S("one\nTWO\n"));
    EXPECT_FALSE(reloadBar()->isVisible());

    changes.clear();
    saveByRename("one\nTWO again\n");
    QTRY_VERIFY_WITH_TIMEOUT(reloadBar()->isVisible(), 5000);
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toInt(), 0);

    action("mnuViewReload")->trigger();
    waitForCompare();
    ASSERT_TRUE(QFile::remove(b));
    QTRY_VERIFY_WITH_TIMEOUT(reloadText().contains(S("deleted")), 5000);
    EXPECT_EQ(reloadText(), S("File 2 (") + b + S(") was deleted; its text stays as it was read."));
    EXPECT_EQ(pane(2)->text(), S("one\nthree\n"));

    action("mnuViewReload")->trigger();
    waitForCompare();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a gone file is not read again";
    EXPECT_EQ(pane(1)->text(), S("one\nTWO again\n"));
    EXPECT_EQ(pane(2)->text(), S("one\nthree\n"));
    EXPECT_TRUE(reloadBar()->isVisible());
    EXPECT_TRUE(reloadText().contains(S("was deleted"))) << qPrintable(reloadText());

    // Written anew, it is noticed again.
    writeFile(S("b.txt"), "one\nback\n");
    QTRY_VERIFY_WITH_TIMEOUT(reloadText().contains(S("File 2 (") + b + S(") has changed")), 5000);
}

// Writes bytes to a file named by bytes (QFile would encode a name that is not UTF-8 otherwise).
void writeRawFile(const QByteArray& name, const QByteArray& bytes, int flags = O_TRUNC)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | flags, 0600);
    ASSERT_GE(fd, 0) << name.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// A relative name that is not UTF-8, as a shell hands it over from the current folder: made
// absolute with its bytes kept, it opens, and the recent list keeps the name of the file that
// exists.
TEST_F(DesktopTest, RelativeNameThatIsNotUtf8FromTheCommandLine)
{
    start();
    const QByteArray folder = QFile::encodeName(files.path());
    const QByteArray bytes = folder + "/caf\xE9.txt";
    writeRawFile(bytes, "latin\n");
    b = writeFile(S("b.txt"), "latin\n");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(files.path()));
    window->show();
    window->openFromCommandLine({zorvane::decodeFileName("caf\xE9.txt"), S("b.txt")});
    waitForCompare();
    QDir::setCurrent(previous);
    EXPECT_TRUE(dialogs.messages.isEmpty())
        << qPrintable(dialogs.messages.value(0).text.toHtmlEscaped());
    EXPECT_EQ(zorvane::encodeFileName(window->state().File1Path), bytes);
    EXPECT_EQ(fileText(0), S("latin\n"));
    EXPECT_EQ(window->state().File2Path, b);
    QList<QByteArray> recent;
    for (int position = 1; position <= recentCount(); ++position)
        recent << zorvane::encodeFileName(recentItem(position));
    EXPECT_TRUE(recent.contains(bytes)) << recent.join(' ').toStdString();
    ::unlink(bytes.constData());
}

// A file whose name is not UTF-8, in a folder whose name is not either, is watched like any other:
// a change on disk brings the bar.
TEST_F(DesktopTest, ChangeToANameThatIsNotUtf8IsNoticed)
{
    start();
    const QByteArray folder = QFile::encodeName(files.path()) + "/d\xE9p\xF4t";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray bytes = folder + "/caf\xE9.txt";
    writeRawFile(bytes, "one\n");
    b = writeFile(S("b.txt"), "one\n");
    window->show();
    window->openFromCommandLine({zorvane::decodeFileName(bytes), b});
    waitForCompare();
    ASSERT_EQ(fileText(0), S("one\n"));
    EXPECT_FALSE(reloadBar()->isVisible());

    writeRawFile(bytes, "two\n", O_APPEND);
    // Waited for with a check of the test's own: a QTRY_ macro's failure is not one of the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloadBar()->isVisible(); }, 5000));
    EXPECT_TRUE(reloadText().startsWith(S("File 1 ("))) << qPrintable(reloadText());
    action("mnuViewReload")->trigger();
    waitForCompare();
    EXPECT_EQ(fileText(0), S("one\ntwo\n"));
    window.reset();
    ::unlink(bytes.constData());
    ::rmdir(folder.constData());
}

// The bar's tool tip shows the path as it is, even where it looks like HTML.
TEST_F(DesktopTest, ReloadBarToolTipShowsThePathAsItIs)
{
    start();
    a = writeFile(S("<b>bold.txt"), "one\n");
    b = writeFile(S("b.txt"), "one\n");
    window->show();
    window->openFromCommandLine({a, b});
    waitForCompare();
    writeFile(S("<b>bold.txt"), "two\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloadBar()->isVisible(); }, 5000));
    const QString toolTip = child<QLabel>("lblReload")->toolTip();
    EXPECT_TRUE(reloadText().contains(S("<b>bold.txt"))) << qPrintable(reloadText());
    EXPECT_EQ(shownToolTip(toolTip), reloadText()) << qPrintable(toolTip);
}

// The window carries the program's icon, as the menu entry shows it.
TEST_F(DesktopTest, WindowHasTheProgramsIcon)
{
    start();
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->windowIcon().pixmap(48, 48).isNull());
}

} // namespace
