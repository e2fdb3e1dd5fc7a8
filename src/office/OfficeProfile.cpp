#include "office/OfficeProfile.h"

#include "office/OfficePipe.h"
#include "office/WriterCompareFailure.h"

#include <QDir>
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

// Creates dir and any missing parents, each new folder for the owner only.
bool makeOwnerOnlyPath(const QString& dir)
{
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

QString refusal(const QString& profileDir)
{
    return QStringLiteral("Zorvane will not use the folder %1 for LibreOffice's settings: ")
        .arg(profileDir);
}

// Refuses path when it exists and another user owns it: that user could have put settings there
// for the office to run with. When othersMayWrite is false, also when others may write to it.
void refuseUnlessOwn(const QString& path, const QString& profileDir, bool othersMayWrite)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    if (info.st_uid != ::geteuid())
        throw WriterCompareFailure(
            refusal(profileDir) +
            QStringLiteral("%1 belongs to another user. Have it removed and try again.").arg(path));
    if (!othersMayWrite && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw WriterCompareFailure(refusal(profileDir) +
                                   QStringLiteral("other users may write to %1. Make it yours "
                                                  "only (chmod 700) or remove it, and try again.")
                                       .arg(path));
}

} // namespace

OfficeProfile::OfficeProfile(QString dir) : m_dir(std::move(dir)) {}

void OfficeProfile::prepare(const QString& officeProgramDir) const
{
    const QString userDir = m_dir + QStringLiteral("/user");
    const QString settingsFile = userDir + QStringLiteral("/registrymodifications.xcu");
    refuseUnlessOwn(m_dir, m_dir, false);
    if (!makeOwnerOnlyPath(userDir))
        throw WriterCompareFailure(
            QStringLiteral("Zorvane could not create the folder %1 for LibreOffice's settings. "
                           "Check the permissions of the folders above it.")
                .arg(m_dir));
    // Inside folders that only this user may enter, the files' own modes do not matter.
    refuseUnlessOwn(m_dir, m_dir, false);
    refuseUnlessOwn(userDir, m_dir, false);
    refuseUnlessOwn(settingsFile, m_dir, true);
    if (QFileInfo::exists(settingsFile))
        return;
    QSaveFile seed(settingsFile);
    if (seed.open(QIODevice::WriteOnly)) {
        seed.write(seedSettings(installedOfficeVersion(officeProgramDir)).toUtf8());
        seed.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        seed.commit();
    }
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
    QSaveFile file(pipeNameFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(name.toLatin1() + '\n');
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.commit();
    }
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
