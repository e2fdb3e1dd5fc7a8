#include "ui/WriterCompareService.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace zorvane;

namespace {

// Whether this process has LibreOffice's UNO runtime loaded.
bool unoLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libuno_sal");
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment
{
  public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

  private:
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet;
};

class WriterCompareServiceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // An office program folder as the libreoffice-writer package leaves it, and one without.
        QFile writer(m_officeWithWriter.filePath(QStringLiteral("libswlo.so")));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(m_officeWithoutWriter.isValid());
    }

    std::optional<QString> compareWithPluginsIn(const QString& pluginDir,
                                                const QString& profileDir = QString(),
                                                bool writerInstalled = false)
    {
        WriterCompareService service(
            profileDir.isEmpty() ? m_dir.filePath(QStringLiteral("profile")) : profileDir, {},
            {pluginDir},
            {writerInstalled ? m_officeWithWriter.path() : m_officeWithoutWriter.path()});
        return service.compare(m_dir.filePath(QStringLiteral("a.txt")), TextEncoding::Utf8,
                               m_dir.filePath(QStringLiteral("b.txt")), TextEncoding::Utf8, {});
    }

    static void expectWriterNeeded(const std::optional<QString>& failure)
    {
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->startsWith(
            QStringLiteral("Comparing in LibreOffice Writer needs LibreOffice Writer")))
            << failure->toStdString();
        EXPECT_TRUE(failure->contains(QStringLiteral("Debian package libreoffice-writer")))
            << failure->toStdString();
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_officeWithWriter;
    QTemporaryDir m_officeWithoutWriter;
};

} // namespace

TEST_F(WriterCompareServiceTest, WithoutThePluginSaysThatLibreOfficeWriterIsNeeded)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const std::optional<QString> failure = compareWithPluginsIn(empty.path());
    expectWriterNeeded(failure);
    EXPECT_TRUE(failure->contains(WriterCompareService::pluginFileName()));
    EXPECT_TRUE(failure->contains(empty.path()));
    EXPECT_FALSE(unoLoaded());
}

// With Writer installed the missing piece is the plugin's own package: the message names it and
// how to install it, and does not send the user after the Writer they have.
TEST_F(WriterCompareServiceTest, WithWriterButWithoutThePluginNamesThePluginsPackage)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const std::optional<QString> failure = compareWithPluginsIn(empty.path(), QString(), true);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(
        QStringLiteral("Comparing in LibreOffice Writer needs Zorvane's Writer plugin, the Debian "
                       "package zorvane-office, which is not installed.")))
        << failure->toStdString();
    EXPECT_TRUE(
        failure->contains(QStringLiteral("sudo apt install ./build-package/zorvane-office_")))
        << failure->toStdString();
    EXPECT_FALSE(failure->contains(QStringLiteral("libreoffice-writer"))) << failure->toStdString();
    EXPECT_TRUE(failure->contains(empty.path()));
    EXPECT_FALSE(unoLoaded());
}

TEST_F(WriterCompareServiceTest, TellsWhetherWriterIsInstalledFromTheOfficeProgramFolder)
{
    EXPECT_TRUE(WriterCompareService::writerInstalled(
        {m_officeWithoutWriter.path(), m_officeWithWriter.path()}));
    EXPECT_FALSE(WriterCompareService::writerInstalled({m_officeWithoutWriter.path()}));
    EXPECT_FALSE(WriterCompareService::writerInstalled({}));
}

TEST_F(WriterCompareServiceTest, APluginThatDoesNotLoadSaysThatLibreOfficeWriterIsNeeded)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(WriterCompareService::pluginFileName()));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library\n");
    broken.close();
    const std::optional<QString> failure = compareWithPluginsIn(dir.path());
    expectWriterNeeded(failure);
    EXPECT_TRUE(failure->contains(QStringLiteral("could not be loaded")));

    // With Writer there, the plugin's package is the one to mend.
    const std::optional<QString> withWriter = compareWithPluginsIn(dir.path(), QString(), true);
    ASSERT_TRUE(withWriter.has_value());
    EXPECT_TRUE(withWriter->startsWith(
        QStringLiteral("Zorvane's Writer plugin could not be loaded; reinstall the Debian package "
                       "zorvane-office.")))
        << withWriter->toStdString();
}

// Files long enough for Writer's compare to take minutes get a question first, naming the longer
// file and its length; shorter ones none.
TEST_F(WriterCompareServiceTest, LongFilesGetAQuestionFirst)
{
    const WriterCompareService service(m_dir.filePath(QStringLiteral("profile")), {}, {});
    EXPECT_EQ(service.lengthWarning(1000, 5000), QString());
    const QString warning = service.lengthWarning(800, 100000);
    EXPECT_TRUE(
        warning.startsWith(QStringLiteral("File 2 has %1 lines.").arg(QLocale().toString(100000))))
        << warning.toStdString();
    EXPECT_TRUE(warning.endsWith(QStringLiteral("anyway?"))) << warning.toStdString();
}

TEST_F(WriterCompareServiceTest, TheEnvironmentChoosesThePluginFolder)
{
    const ScopedEnvironment chosen("ZORVANE_PLUGIN_DIR", "/nowhere/plugins");
    EXPECT_EQ(WriterCompareService::defaultPluginDirs(),
              QStringList{QStringLiteral("/nowhere/plugins")});
}

// A relative folder is taken from the current folder once, made absolute: the plugin is never
// looked up relative to wherever a later compare happens to run.
TEST_F(WriterCompareServiceTest, ARelativePluginFolderIsMadeAbsolute)
{
    const ScopedEnvironment chosen("ZORVANE_PLUGIN_DIR", "plugins/../writer");
    EXPECT_EQ(WriterCompareService::defaultPluginDirs(),
              QStringList{QDir::currentPath() + QStringLiteral("/writer")});
}

#ifdef ZORVANE_TEST_PLUGIN_DIR
// The built plugin is loaded by the first compare, not before, and works in the profile folder
// that the caller gives: a profile "folder" that is a file is refused before any office starts.
TEST_F(WriterCompareServiceTest, LoadsThePluginWhenACompareRunsAndUsesTheGivenProfile)
{
    const ScopedEnvironment display("DISPLAY", ":0");
    const QString notAFolder = m_dir.filePath(QStringLiteral("profile-file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    WriterCompareService service(notAFolder, {}, {QStringLiteral(ZORVANE_TEST_PLUGIN_DIR)});
    EXPECT_FALSE(unoLoaded()) << "the plugin was loaded before a compare ran";
    const std::optional<QString> failure =
        service.compare(m_dir.filePath(QStringLiteral("a.txt")), TextEncoding::Utf8,
                        m_dir.filePath(QStringLiteral("b.txt")), TextEncoding::Utf8, {});
    EXPECT_TRUE(unoLoaded());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure,
              QStringLiteral("Zorvane could not create the folder %1 for LibreOffice's settings. "
                             "Check the permissions of the folders above it.")
                  .arg(notAFolder));
}
#endif
