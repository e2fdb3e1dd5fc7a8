#include "support/MainWindowFixture.h"
#include "support/TestText.h"
#include "ui/WriterCompareService.h"

#include <QTemporaryDir>

using namespace zorvane;

namespace {

// The window on a machine without Zorvane's office plugin: the plugin is looked for in an empty
// folder only, and LibreOffice's program folder is one with Writer or one without.
class WindowWithoutOfficePlugin : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_noPlugins.isValid());
        qputenv("ZORVANE_PLUGIN_DIR", QFile::encodeName(m_noPlugins.path()));
        QFile writer(m_officeWithWriter.filePath(S("libswlo.so")));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    }
    void TearDown() override { qunsetenv("ZORVANE_PLUGIN_DIR"); }

    // The Writer compare as the program makes it, but with the office looked for in one folder.
    void useOffice(bool withWriter)
    {
        m_service = std::make_unique<WriterCompareService>(
            files.filePath(S("profile")), [] {}, WriterCompareService::defaultPluginDirs(),
            QStringList{withWriter ? m_officeWithWriter.path() : m_officeWithoutWriter.path()});
        window->setWordCompareService(m_service.get());
    }

    QTemporaryDir m_noPlugins;
    QTemporaryDir m_officeWithWriter;
    QTemporaryDir m_officeWithoutWriter;
    std::unique_ptr<WriterCompareService> m_service;
};

} // namespace

TEST_F(WindowWithoutOfficePlugin, TheWriterCompareSaysWhatToInstallAndTheSplitPaneStillWorks)
{
    store_("DefaultCompareMethod", S("Microsoft Word"));
    start();
    const QString a = writeFile(S("a.txt"), "alpha\nbeta\n");
    const QString b = writeFile(S("b.txt"), "alpha\ngamma\n");
    const struct
    {
        bool withWriter;
        const char* start;    // how the message begins
        const char* package;  // the package it names
        const char* notNamed; // a package it must not send the user after
    } cases[] = {
        {false, "Comparing in LibreOffice Writer needs LibreOffice Writer, which is not installed.",
         "Debian package libreoffice-writer", nullptr},
        {true, "Comparing in LibreOffice Writer needs Zorvane's Writer plugin",
         "Debian package zorvane-office", "libreoffice-writer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withWriter ? "Writer installed" : "Writer missing");
        useOffice(c.withWriter);
        action("Word")->trigger();
        dialogs.messages.clear();
        dialogs.openAnswers = {a, b};
        action("Open")->trigger();
        waitForCompare();

        EXPECT_EQ(statusTexts.last(), S("The compare in LibreOffice Writer did not run."));
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString text = dialogs.messages[0].text;
        EXPECT_TRUE(text.startsWith(S(c.start))) << text.toStdString();
        EXPECT_TRUE(text.contains(S(c.package))) << text.toStdString();
        if (c.notNamed) {
            EXPECT_FALSE(text.contains(S(c.notNamed))) << text.toStdString();
        }
        EXPECT_FALSE(pane(1)->isEnabled()); // the panes stay cleared

        action("SplitPane")->trigger();
        dialogs.openAnswers = {a, b};
        action("Open")->trigger();
        waitForCompare();
        EXPECT_EQ(pane(2)->text(), S("alpha\ngamma\n"));
        EXPECT_EQ(dialogs.messages.size(), 1);
    }
}
