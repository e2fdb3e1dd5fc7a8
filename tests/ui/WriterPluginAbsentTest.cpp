#include "support/MainWindowFixture.h"
#include "support/TestText.h"

#include <QTemporaryDir>

using namespace zorvane;

namespace {

// The window as it starts on a machine without LibreOffice: the office plugin is looked for in an
// empty folder only.
class WindowWithoutOfficePlugin : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_noPlugins.isValid());
        qputenv("ZORVANE_PLUGIN_DIR", QFile::encodeName(m_noPlugins.path()));
    }
    void TearDown() override { qunsetenv("ZORVANE_PLUGIN_DIR"); }

    QTemporaryDir m_noPlugins;
};

} // namespace

TEST_F(WindowWithoutOfficePlugin, TheWriterCompareSaysWhatToInstallAndTheSplitPaneStillWorks)
{
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    const QString a = writeFile(S("a.txt"), "alpha\nbeta\n");
    const QString b = writeFile(S("b.txt"), "alpha\ngamma\n");
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();

    EXPECT_EQ(statusTexts.last(), S("The compare in LibreOffice Writer did not run."));
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith(S("Comparing in LibreOffice Writer needs LibreOffice Writer")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(S("Debian package libreoffice-writer"))) << text.toStdString();
    EXPECT_FALSE(pane(1)->isEnabled()); // the panes stay cleared

    action("SplitPane")->trigger();
    dialogs.openAnswers = {a, b};
    action("Open")->trigger();
    waitForCompare();
    EXPECT_EQ(pane(2)->text(), S("alpha\ngamma\n"));
    EXPECT_EQ(dialogs.messages.size(), 1);
}
