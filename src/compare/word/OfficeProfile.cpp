/*
 * Sets up a LibreOffice user profile folder and builds the argument and log path that point into
 * it. prepare() makes the folders first, then seeds a settings file that turns the tip of the day
 * off and records the version read from the installation's main.xcd. Settings that already exist
 * are left alone, and the two path methods create nothing on disk.
 */
#include "compare/word/OfficeProfile.h"

#include "compare/word/WriterCompareFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <utility>

namespace zorvane {

namespace {

// The version the office calls its own, from its configuration data; empty when not found.
QString installedOfficeVersion(const QString& officeProgramDir)
{
    QFile data(officeProgramDir + QStringLiteral("/../share/registry/main.xcd"));
    if (!data.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression version(
        QStringLiteral(R"(<prop oor:name="ooSetupVersion">\s*<value>([0-9.]+)</value>)"));
    // Without a match captured(1) is empty, so callers see the same result as for a file that
    // cannot be opened.
    return version.match(QString::fromUtf8(data.readAll())).captured(1);
}

QString settingItem(const QString& path, const QString& name, const QString& value)
{
    // Only value is escaped; path and name go in as they are and must already be valid inside an
    // XML attribute.
    return QStringLiteral("<item oor:path=\"%1\"><prop oor:name=\"%2\" oor:op=\"fuse\">"
                          "<value>%3</value></prop></item>\n")
        .arg(path, name, value.toHtmlEscaped());
}

QString seedSettings(const QString& officeVersion)
{
    QString items = settingItem(QStringLiteral("/org.openoffice.Office.Common/Misc"),
                                QStringLiteral("ShowTipOfTheDay"), QStringLiteral("false"));
    if (!officeVersion.isEmpty())
        items += settingItem(QStringLiteral("/org.openoffice.Setup/Product"),
                             QStringLiteral("ooSetupLastVersion"), officeVersion);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
               "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n") +
           items + QStringLiteral("</oor:items>\n");
}

// Creates dir and any missing parents, each new folder for the owner only.
bool makeOwnerOnlyPath(const QString& dir)
{
    // The walk goes upwards but prepends, so parents come first: with only /a present, /a/b/user
    // gives /a/b, then /a/b/user. Folders that already exist keep their permissions.
    QStringList missing;
    for (QFileInfo folder(dir); !folder.exists(); folder = QFileInfo(folder.absolutePath()))
        missing.prepend(folder.absoluteFilePath());
    for (const QString& folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder) ||
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return QFileInfo(dir).isDir();
}

} // namespace

OfficeProfile::OfficeProfile(QString dir) : m_dir(std::move(dir)) {}

void OfficeProfile::prepare(const QString& officeProgramDir) const
{
    const QString userDir = m_dir + QStringLiteral("/user");
    if (!makeOwnerOnlyPath(userDir))
        throw WriterCompareFailure(
            QStringLiteral("Zorvane could not create the folder %1 for LibreOffice's settings. "
                           "Check the permissions of the folders above it.")
                .arg(m_dir));
    const QString settingsFile = userDir + QStringLiteral("/registrymodifications.xcu");
    // The office keeps its own changes in this file, so seeding it again would discard them.
    if (QFileInfo::exists(settingsFile))
        return;
    // QSaveFile puts the file under its final name only at commit(), so no half-written settings
    // appear there.
    QSaveFile seed(settingsFile);
    if (seed.open(QIODevice::WriteOnly)) {
        seed.write(seedSettings(installedOfficeVersion(officeProgramDir)).toUtf8());
        seed.commit();
    }
}

QString OfficeProfile::userInstallationArgument() const
{
    return QStringLiteral("-env:UserInstallation=") +
           QUrl::fromLocalFile(QFileInfo(m_dir).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString OfficeProfile::logFile() const
{
    return m_dir + QStringLiteral("/office.log");
}

} // namespace zorvane
