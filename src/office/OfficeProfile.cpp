#include "office/OfficeProfile.h"

#include "office/OfficePipe.h"
#include "office/PrivateFolder.h"
#include "office/WriterCompareFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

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
    return version.match(QString::fromUtf8(data.readAll())).captured(1);
}

QString settingItem(const QString& path, const QString& name, const QString& value)
{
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
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n") +
           items + QStringLiteral("</oor:items>\n");
}

// No macro runs in Zorvane's office, whatever a document or the profile holds: the office only
// reads the two files and compares them.
QString macrosOff()
{
    const QString scripting = QStringLiteral("/org.openoffice.Office.Common/Security/Scripting");
    return settingItem(scripting, QStringLiteral("DisableMacrosExecution"),
                       QStringLiteral("true")) +
           settingItem(scripting, QStringLiteral("MacroSecurityLevel"), QStringLiteral("3"));
}

void writePrivately(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.commit();
    }
}

// Seeds a new settings file, and adds the macro settings to one that lacks them; the office keeps
// what it has read last, so these come after anything else.
void keepMacrosOff(const QString& settingsFile, const QString& officeProgramDir)
{
    QString settings;
    if (QFile file(settingsFile); file.open(QIODevice::ReadOnly))
        settings = QString::fromUtf8(file.readAll());
    else
        settings = seedSettings(installedOfficeVersion(officeProgramDir));
    const QString end = QStringLiteral("</oor:items>");
    const qsizetype endAt = settings.lastIndexOf(end);
    if (settings.endsWith(macrosOff() + end + QLatin1Char('\n')) || endAt < 0)
        return;
    writePrivately(settingsFile,
                   (settings.left(endAt) + macrosOff() + settings.mid(endAt)).toUtf8());
}

QString refusal(const QString& profileDir)
{
    return QStringLiteral("Zorvane will not use the folder %1 for LibreOffice's settings: ")
        .arg(profileDir);
}

// Refuses the settings file when another user owns it: that user could have put settings there
// for the office to run with. Inside folders that only this user may enter, its mode does not
// matter.
void refuseUnlessOwn(const QString& path, const QString& profileDir)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    if (info.st_uid != ::geteuid())
        throw WriterCompareFailure(
            refusal(profileDir) +
            QStringLiteral("%1 belongs to another user. Have it removed and try again.").arg(path));
}

// The folder made private, or the failure that says which folder on the way is not.
QString privateFolder(const QString& dir, const QString& profileDir)
{
    try {
        return PrivateFolder::make(dir);
    } catch (const PrivateFolder::Refusal& refused) {
        if (!refused.unsafe)
            throw WriterCompareFailure(
                QStringLiteral("Zorvane could not create the folder %1 for LibreOffice's "
                               "settings. Check the permissions of the folders above it.")
                    .arg(profileDir));
        throw WriterCompareFailure(
            refusal(profileDir) + refused.reason +
            QStringLiteral(", so another user could replace the settings. Make every folder "
                           "down to it writable by you only (chmod go-w), or set "
                           "XDG_CONFIG_HOME to a folder of your own, and try again."));
    }
}

} // namespace

OfficeProfile::OfficeProfile(QString dir) : m_dir(std::move(dir)) {}

void OfficeProfile::prepare(const QString& officeProgramDir)
{
    const QString profileDir = m_dir;
    m_dir = privateFolder(profileDir, profileDir);
    const QString userDir = privateFolder(m_dir + QStringLiteral("/user"), profileDir);
    const QString settingsFile = userDir + QStringLiteral("/registrymodifications.xcu");
    refuseUnlessOwn(settingsFile, profileDir);
    keepMacrosOff(settingsFile, officeProgramDir);
}

QString OfficeProfile::pipeName() const
{
    QFile file(pipeNameFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString name = QString::fromLatin1(file.read(64)).trimmed();
    return OfficePipe::isWellFormedName(name) ? name : QString();
}

void OfficeProfile::rememberPipeName(const QString& name) const
{
    writePrivately(pipeNameFile(), name.toLatin1() + '\n');
}

QString OfficeProfile::pipeNameFile() const
{
    return m_dir + QStringLiteral("/pipe-name");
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
