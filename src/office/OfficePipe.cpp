/*
 * Works out where the office's socket for a pipe name lies, and inspects it through the file
 * system and the kernel. The path is fixed at construction, and state() classifies what is there
 * at each call. unused() relies on it to find a free name, and listenerProcess() to connect to
 * nothing but a socket of this user.
 */
#include "office/OfficePipe.h"

#include "office/WriterCompareFailure.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace zorvane {

namespace {

constexpr int kNameAttempts = 16;

QString socketFolder()
{
    return ::access("/tmp", W_OK) == 0 ? QStringLiteral("/tmp") : QStringLiteral("/var/tmp");
}

} // namespace

OfficePipe::OfficePipe(QString name)
    : m_name(std::move(name)), m_path(socketFolder() + QStringLiteral("/OSL_PIPE_") +
                                      QString::number(::getuid()) + QLatin1Char('_') + m_name)
{
}

OfficePipe OfficePipe::unused()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        quint64 bits[2];
        QRandomGenerator::system()->fillRange(bits);
        const OfficePipe pipe(
            QStringLiteral("zorvane_") +
            QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(bits), sizeof bits).toHex()));
        // Foreign counts as taken too, so a name is given out only when lstat reports that nothing
        // exists at its path.
        if (pipe.state() == State::Absent)
            return pipe;
    }
    throw WriterCompareFailure(
        QStringLiteral("Zorvane found no free name for its pipe to LibreOffice in %1. Check "
                       "that folder and try again.")
            .arg(socketFolder()));
}

bool OfficePipe::isWellFormedName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^zorvane_[0-9a-f]{32}$"));
    return form.match(name).hasMatch();
}

QString OfficePipe::connectDescription() const
{
    return QStringLiteral("pipe,name=") + m_name;
}

OfficePipe::State OfficePipe::state() const
{
    struct stat info
    {
    };
    // lstat does not follow links, so a symbolic link is Foreign even when it points to this
    // user's socket. Errors other than ENOENT also give Foreign, since they do not prove the path
    // is free.
    if (::lstat(QFile::encodeName(m_path).constData(), &info) != 0)
        return errno == ENOENT ? State::Absent : State::Foreign;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid() ? State::Ours : State::Foreign;
}

void OfficePipe::restrictToOwner() const
{
    ::chmod(QFile::encodeName(m_path).constData(), S_IRWXU);
}

// The kernel records who listened on a socket; a connection that is closed at once without a word
// asks for nothing.
pid_t OfficePipe::listenerProcess() const
{
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un address{};
    // The path must leave room for the closing zero, which the zeroed address supplies. With uid
    // 1000 and a name from unused(), a path in /tmp takes 59 bytes.
    if (state() != State::Ours || std::size_t(path.size()) >= sizeof address.sun_path)
        return 0;
    address.sun_family = AF_UNIX;
    std::copy_n(path.constData(), path.size(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ucred peer{};
    socklen_t size = sizeof peer;
    // The order matters: the peer's credentials can be read only once the connection stands, and a
    // failed step skips the rest.
    const bool known =
        socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    if (socket >= 0)
        ::close(socket);
    // state() saw who owns the socket file; this checks the user of the listening process itself.
    return known && peer.uid == ::getuid() ? peer.pid : 0;
}

} // namespace zorvane
