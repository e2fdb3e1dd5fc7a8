/*
 * Works out where a named pipe's socket lies in the file system and tells whether this user owns
 * it. The path is fixed at construction, while the state is looked up afresh on each call.
 */
#include "compare/word/OfficePipe.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zorvane {

namespace {

QString socketFolder()
{
    return ::access("/tmp", W_OK) == 0 ? QStringLiteral("/tmp") : QStringLiteral("/var/tmp");
}

} // namespace

OfficePipe::OfficePipe(QString name)
    : m_name(std::move(name)),
      m_path(socketFolder() + QStringLiteral("/OSL_PIPE_") + QString::number(::getuid()) +
             QLatin1Char('_') + m_name)
{
}

QString OfficePipe::connectDescription() const
{
    return QStringLiteral("pipe,name=") + m_name;
}

OfficePipe::State OfficePipe::state() const
{
    // lstat does not follow links, so a symbolic link at the path counts as Foreign even when it
    // leads to the user's own socket.
    struct stat info {};
    if (::lstat(QFile::encodeName(m_path).constData(), &info) != 0)
        return errno == ENOENT ? State::Absent : State::Foreign;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid() ? State::Ours : State::Foreign;
}

void OfficePipe::restrictToOwner() const
{
    ::chmod(QFile::encodeName(m_path).constData(), S_IRWXU);
}

} // namespace zorvane
