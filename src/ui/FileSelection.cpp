/*
 * Brings files into the shared ComparisonState and keeps the recent-files list and its menu in
 * step. The open dialog and dropped files go through take, which reads the file and then records
 * it as recent; the command line reads up to two files and refreshes the menu once at the end.
 * read itself leaves the recent list alone and replaces everything the state holds about that
 * side. recentPath only checks and returns a path, leaving the reading to its caller.
 */
#include "ui/FileSelection.h"

#include "app/SettingNames.h"
#include "compare/BinaryContent.h"
#include "compare/FileNameBytes.h"
#include "compare/TextFileBytes.h"
#include "ui/ComparisonState.h"
#include "ui/DialogService.h"
#include "ui/OffUiThread.h"
#include "ui/OpenFileRequestBuilder.h"
#include "ui/ProgramTitle.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace zorvane {

namespace {
constexpr int RecentCapacity = 10;

// By the name's bytes, so that a name that is not UTF-8 is found: QFileInfo would look for its
// UTF-8 form.
bool isVisibleRegularFile(const QString& path)
{
    const QByteArray name = encodeFileName(path);
    struct stat info
    {
    };
    // A zero byte would end the C string early, and stat would then test a shorter name. stat
    // follows symbolic links, so a link to a regular file counts; names starting with a dot do
    // not.
    return !name.contains('\0') && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           !QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
}

} // namespace

FileSelection::FileSelection(ComparisonState& state, const Settings& settings,
                             DialogService& dialogs, QWidget* parent)
    : m_state(state), m_settings(settings), m_dialogs(dialogs), m_parent(parent)
{
    m_recent.setCapacity(RecentCapacity);
}

void FileSelection::read(int side, const QString& path)
{
    const QByteArray name = encodeFileName(path);
    // The lambda borrows name by reference, which holds because its result is taken within this
    // same statement.
    auto file = std::make_shared<TextFileBytes>(runOffUiThread([&name] {
        return readTextFileBytes(std::string_view(name.constData(), size_t(name.size())));
    }));
    if (!file->isRead()) {
        m_dialogs.showMessage(m_parent,
                              QStringLiteral("Error ") + QString::number(file->errorNumber) +
                                  QStringLiteral(" opening file.\r\n") +
                                  decodeFileName(file->errorDescription),
                              ProgramTitle, MessageIcon::Warning);
    }
    m_state.path(side) = path;
    // caption() prefers a label to the path, so an old label would name the wrong file. A caller
    // that wants a label has to set it after this call.
    m_state.labels[side].clear();
    // Side 0 is reported as "File #1". Both values go into one arg call, so a "%1" inside the
    // error text is not itself replaced.
    m_state.readFailures[side] = file->isRead() ? QString()
                                                : QStringLiteral("Could not read File #%1.\n%2")
                                                      .arg(QString::number(side + 1),
                                                           decodeFileName(file->errorDescription));
    m_state.looksBinary[side] = looksBinary(*file);
    if (!file->isRead())
        file = std::make_shared<TextFileBytes>(); // holds no text
    // The move leaves file null, so everything needed from it is taken before this line.
    m_state.setFile(side, std::move(file));
}

void FileSelection::forget(int side)
{
    // clear() leaves the read failure and the binary flag as they were; without the next two lines
    // anyReadFailed() could still report a file that is no longer chosen.
    m_state.clear(side);
    m_state.readFailures[side].clear();
    m_state.looksBinary[side] = false;
}

bool FileSelection::choose(int fileNumber)
{
    // File numbers start at 1, sides at 0.
    const int side = fileNumber - 1;
    const OpenFileRequest request =
        buildOpenFileRequest(fileNumber, m_state.path(side), m_settings, QDir::separator());
    const std::optional<QString> chosen = m_dialogs.getOpenFileName(m_parent, request);
    if (!chosen)
        return false;
    take(side, *chosen);
    return true;
}

void FileSelection::take(int side, const QString& path)
{
    read(side, path);
    // Done whether or not the read succeeded, so an unreadable file is listed too.
    addRecent(path);
}

QString FileSelection::recentPath(int index)
{
    const QString path = RecentFiles::pathOfCaption(m_recentMenu.caption(index));
    if (!isVisibleRegularFile(path)) {
        m_dialogs.showMessage(m_parent, QStringLiteral("File does not exist."), ProgramTitle,
                              MessageIcon::Warning);
        return QString();
    }
    return path;
}

void FileSelection::readFromCommandLine(const QStringList& paths)
{
    for (int side = 0; side < std::min<qsizetype>(paths.size(), 2); ++side) {
        // Made absolute so that a recent entry still finds its file when the program is later
        // started from another folder. Paths after the second are ignored.
        read(side, absoluteFileName(paths.at(side)));
        m_recent.add(m_state.path(side));
    }
    m_recent.update(m_recentMenu);
}

void FileSelection::addRecent(const QString& path)
{
    m_recent.add(path);
    m_recent.update(m_recentMenu);
}

void FileSelection::loadRecent(const SettingsStore& store)
{
    m_recent.load(store, SettingNames::RecentKey);
    // The menu does not follow the list by itself, so each change to the list is followed by an
    // update.
    m_recent.update(m_recentMenu);
}

bool FileSelection::saveRecent(SettingsStore& store)
{
    return m_recent.save(store, SettingNames::RecentKey);
}

} // namespace zorvane
