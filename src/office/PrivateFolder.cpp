#include "office/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

using Refusal = PrivateFolder::Refusal;

// A file descriptor closed with its owner.
class Descriptor
{
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

  private:
    int m_fd;
};

constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// dir made absolute, with the links of its existing part resolved; the missing rest appended.
QString resolvedPath(const QString& dir)
{
    QString existing = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    QString missing;
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) {
        const QFileInfo info(existing);
        missing =
            missing.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + missing;
        existing = info.absolutePath();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    if (missing.isEmpty())
        return base;
    return QDir::cleanPath(base + QLatin1Char('/') + missing);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Refuses the folder at fd unless only this user or root may change it; own: it must be this
// user's.
void checkFolder(int fd, const QString& path, bool own)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        throw Refusal{errorText(errno), false};
    const uid_t user = ::geteuid();
    if (info.st_uid != user && (own || info.st_uid != 0))
        throw Refusal{QStringLiteral("%1 belongs to another user").arg(path)};
    const bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool rootsSticky = info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0;
    if (othersMayWrite && (own || !rootsSticky))
        throw Refusal{QStringLiteral("other users may write to %1").arg(path)};
}

// Opens the folder name in parent, making it for this user only when it is missing. A link or
// anything else that is not a folder is refused.
Descriptor openOrMake(int parent, const QByteArray& name, const QString& path)
{
    int fd = ::openat(parent, name.constData(), kWalkFlags);
    if (fd < 0 && errno == ENOENT) {
        if (::mkdirat(parent, name.constData(), S_IRWXU) != 0 && errno != EEXIST)
            throw Refusal{QStringLiteral("%1: %2").arg(path, errorText(errno)), false};
        fd = ::openat(parent, name.constData(), kWalkFlags);
    }
    // The links were resolved before the walk: one found now was put there meanwhile.
    if (fd < 0 && errno == ELOOP)
        throw Refusal{QStringLiteral("%1 was replaced by a link").arg(path)};
    if (fd < 0)
        throw Refusal{QStringLiteral("%1: %2").arg(path, errorText(errno)), false};
    return Descriptor(fd);
}

} // namespace

QString PrivateFolder::make(const QString& dir)
{
    const QString target = resolvedPath(dir);
    Descriptor folder(::open("/", kWalkFlags));
    QString path = QStringLiteral("/");
    checkFolder(folder.get(), path, false);
    const QStringList names = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        path = QDir::cleanPath(path + QLatin1Char('/') + names.at(i));
        Descriptor next = openOrMake(folder.get(), QFile::encodeName(names.at(i)), path);
        checkFolder(next.get(), path, i == names.size() - 1);
        folder = std::move(next);
    }
    return target;
}

} // namespace zorvane
