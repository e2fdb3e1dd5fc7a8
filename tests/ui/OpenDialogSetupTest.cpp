/*
 * Checks the strings that set up an open dialog. Semicolon-separated patterns become filter text
 * of label and pattern pairs split by bars, that text becomes a Qt name filter list, and a request
 * carries it with the title, file name and directory.
 */
#include "support/TestText.h"
#include "ui/FileFilter.h"
#include "ui/OpenFileRequestBuilder.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

TEST(OpenDialogSetup, FilterTextFromTextFileTypes)
{
    EXPECT_EQ(FileFilter::forTextFileTypes(S("*.bat;*.ini;*.txt")),
              S("Text Files(*.bat;*.ini;*.txt)|*.bat;*.ini;*.txt|All Files(*.*)|*.*"));
    // With no patterns the first entry stays, with nothing between its two bars.
    EXPECT_EQ(FileFilter::forTextFileTypes(QString()), S("Text Files()||All Files(*.*)|*.*"));
}

TEST(OpenDialogSetup, FilterTextBecomesQtNameFilters)
{
    // Qt separates patterns by spaces, and *.* turns into *, which also matches names without a
    // dot.
    EXPECT_EQ(FileFilter::toQtNameFilters(
                  S("Text Files(*.bat;*.ini;*.txt)|*.bat;*.ini;*.txt|All Files(*.*)|*.*")),
              (QStringList{S("Text Files(*.bat;*.ini;*.txt) (*.bat *.ini *.txt)"),
                           S("All Files(*.*) (*)")}));
    // An empty pattern also turns into *, so that entry still lists files.
    EXPECT_EQ(FileFilter::toQtNameFilters(S("Text Files()||All Files(*.*)|*.*")),
              (QStringList{S("Text Files() (*)"), S("All Files(*.*) (*)")}));
}

TEST(OpenDialogSetup, RequestForEachFile)
{
    Settings settings;
    settings.textFileTypes = S("*.txt");
    settings.defaultDirectory1 = S("/one");
    settings.defaultDirectory2 = S("/two");

    // The number picks the title and directory; the separator is passed in, so Windows paths can
    // be tested on any platform.
    const OpenFileRequest first = buildOpenFileRequest(1, S("C:\\dir\\a.txt"), settings, S("\\"));
    EXPECT_EQ(first.title, S("Select File #1 for Compare"));
    EXPECT_EQ(first.fileName, S("a.txt"));
    EXPECT_EQ(first.initialDir, S("/one"));
    EXPECT_EQ(first.defaultExt, S(".txt"));
    EXPECT_EQ(first.filter, S("Text Files(*.txt)|*.txt|All Files(*.*)|*.*"));

    const OpenFileRequest second = buildOpenFileRequest(2, S("/home/u/b.txt"), settings, S("/"));
    EXPECT_EQ(second.title, S("Select File #2 for Compare"));
    EXPECT_EQ(second.fileName, S("b.txt"));
    EXPECT_EQ(second.initialDir, S("/two"));

    EXPECT_EQ(buildOpenFileRequest(1, QString(), settings, S("/")).fileName, QString());
}

} // namespace
