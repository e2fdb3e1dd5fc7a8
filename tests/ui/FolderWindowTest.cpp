/*
 * Compares two small folder trees in the main window and checks the list, the steps between
 * differences, opening a pair and the way back. SetUp() writes the trees before the window starts,
 * and openFolders() hands them over as command line arguments and waits for the compare to end.
 * The rows come out as "changed", "right", "same" and "sub", and the tests rely on that order when
 * they ask for a row by number.
 */
#include "support/DarkPalette.h"
#include "support/FolderTrees.h"
#include "support/MainWindowFixture.h"
#include "ui/FolderTreeModel.h"
#include "ui/FolderView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <QUrl>

namespace {

using zorvane::FolderView;

// Two folders compared in the window: the tree, a pair opened from it and the way back.
class FolderWindow : public MainWindowFixture
{
  protected:
    // Gives one entry for each outcome: "changed" differs, "same" is identical, "sub" with "left"
    // in it is only in folder 1, and "right" is only in folder 2.
    void SetUp() override
    {
        trees.file("a/changed", "one\n");
        trees.file("b/changed", "two\n");
        trees.both("same", "same\n");
        trees.folder("a/sub");
        trees.file("a/sub/left", "x");
        trees.file("b/right", "y");
        start();
    }

    FolderView* openFolders()
    {
        window->openFromCommandLine(
            {QString::fromStdString(trees.path("a")), QString::fromStdString(trees.path("b"))});
        auto* view = child<FolderView>("fraFolders");
        // Waits at most 600 * 100 ms, one minute; qWait() keeps the event loop running meanwhile,
        // and the check after the loop fails if the compare is still not done.
        for (int waited = 0; view->isComparing() && waited < 600; ++waited)
            QTest::qWait(100);
        EXPECT_FALSE(view->isComparing());
        return view;
    }

    QString currentName(FolderView* view) const
    {
        // The current index may be in another column of the row, so the name is read from column
        // 0.
        return view->tree()->currentIndex().siblingAtColumn(0).data().toString();
    }

    // Where the screenshots go when a folder is named for them (for looking at the window).
    void screenshot(const char* name)
    {
        const QByteArray folder = qgetenv("ZORVANE_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') +
                                QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    zorvane::test::FolderTrees trees;
};

TEST_F(FolderWindow, ListsTheUnionWithCountsAndNamesRowsForScreenReaders)
{
    FolderView* view = openFolders();
    EXPECT_TRUE(view->isVisible());
    // The two entries only in folder 1 are "sub" and the file "left" inside it: what lies under a
    // one-sided folder is counted too.
    EXPECT_EQ(statusTexts.last(),
              QStringLiteral("1 identical, 1 different, 2 only in folder 1, 1 only in folder 2."));
    QTreeView* tree = view->tree();
    EXPECT_EQ(tree->accessibleName(), QStringLiteral("Folder comparison"));
    const QModelIndex first = tree->model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("changed: Different"));
    // The folder on one side only is listed with what is under it.
    const QModelIndex sub = tree->model()->index(3, 0);
    EXPECT_EQ(sub.data().toString(), QStringLiteral("sub"));
    EXPECT_EQ(tree->model()->rowCount(sub), 1);
    screenshot("folders");
}

TEST_F(FolderWindow, ShowIdenticalHidesRowsAndIsRemembered)
{
    FolderView* view = openFolders();
    EXPECT_EQ(view->tree()->model()->rowCount(), 4);
    child<QCheckBox>("chkShowIdentical")->setChecked(false);
    // Only "same" goes away, leaving "changed", "right" and "sub".
    EXPECT_EQ(view->tree()->model()->rowCount(), 3);
    EXPECT_EQ(stored("FolderShowIdentical"), QStringLiteral("False"));
}

TEST_F(FolderWindow, NextDifferenceStepsFilesAndAPairOpensAndComesBack)
{
    FolderView* view = openFolders();
    view->tree()->setCurrentIndex(view->tree()->model()->index(0, 0));
    // Starting from "changed", the steps visit "right", pass over the identical "same", and go on
    // to "sub" and then to the file within it.
    action("mnuViewNextDifference")->trigger();
    EXPECT_EQ(currentName(view), QStringLiteral("right"));
    action("mnuViewNextDifference")->trigger();
    EXPECT_EQ(currentName(view), QStringLiteral("sub"));
    action("mnuViewNextDifference")->trigger();
    EXPECT_EQ(currentName(view), QStringLiteral("left")); // inside the folder, opened to it
    action("mnuViewPreviousDifference")->trigger();
    EXPECT_EQ(currentName(view), QStringLiteral("sub"));

    view->tree()->setCurrentIndex(view->tree()->model()->index(0, 0));
    // Return on a row that has a file on both sides starts a file compare, which replaces the
    // folder view; the view is hidden, not destroyed, so the same pointer serves after going back.
    QTest::keyClick(view->tree(), Qt::Key_Return);
    waitForCompare();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(window->state().caption(0), QStringLiteral("a/changed"));
    EXPECT_EQ(window->state().caption(1), QStringLiteral("b/changed"));
    EXPECT_EQ(fileText(0), QStringLiteral("one\n"));
    screenshot("pair");

    action("mnuViewBackToFolders")->trigger();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(currentName(view), QStringLiteral("changed"));
}

// Two folders dropped on the window open the folder compare.
TEST_F(FolderWindow, TwoDroppedFoldersOpenTheFolderCompare)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(trees.path("a"))),
                  QUrl::fromLocalFile(QString::fromStdString(trees.path("b")))});
    // The events are sent straight to the window, so the point has to be in the window's
    // coordinates: the centre of the central widget is mapped there.
    const QPoint at =
        window->centralWidget()->mapTo(window.get(), window->centralWidget()->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // A drop follows only an accepted drag, so the test ends here if the window refuses the two
    // folders.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    auto* view = child<FolderView>("fraFolders");
    for (int waited = 0; view->isComparing() && waited < 600; ++waited)
        QTest::qWait(100);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->tree()->model()->rowCount(), 4);
}

TEST_F(FolderWindow, DarkPalette)
{
    // The palette belongs to the whole application, so it is put back at the end; otherwise later
    // tests in this process would run dark.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(zorvane::test::darkPalette());
    FolderView* view = openFolders();
    const QModelIndex changed = view->tree()->model()->index(0, 0);
    const QColor text = changed.data(Qt::ForegroundRole).value<QColor>();
    // Lightness runs from 0 to 255, so a value above 128 is in the lighter half.
    EXPECT_GT(text.lightness(), 128) << "differences readable on a dark background";
    screenshot("folders-dark");
    QApplication::setPalette(before);
}

} // namespace
