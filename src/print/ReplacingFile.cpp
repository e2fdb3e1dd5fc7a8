/*
 * Writes to a temporary file beside the target and renames it into place. The order is start,
 * writes, commit; a failure on the way goes through fail, which keeps the first reason and removes
 * the temporary file. From then on m_fd is -1, which makes later writes and commit return failure.
 */
#include "print/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

// The folder part of a path as bytes, "." for a bare name.
QByteArray folderOf(const QByteArray& path)
{
    // "/a/b.pdf" gives "/a", and "/b.pdf" gives "/" rather than an empty path.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The mode a new file gets (0666 less the umask), or the mode of the target it replaces.
mode_t modeFor(const QByteArray& target)
{
    struct stat info
    {
    };
    if (::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacingFile::ReplacingFile(QByteArray target) : m_target(std::move(target)) {}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::start()
{
    // System calls end a path at its first NUL byte and would act on a different, shorter name.
    if (m_target.isEmpty() || m_target.contains('\0')) {
        fail(ENOENT);
        return false;
    }
    const QByteArray folder = folderOf(m_target);
    // The same folder keeps the rename within one file system; mkostemp fills in the X's in this
    // buffer.
    m_temporary = folder + (folder.endsWith('/') ? "" : "/") + ".zorvane-XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        // The folder's own reason (missing, not writable) is the target's.
        const int error = errno;
        // No file was created, so the name is dropped before fail could try to unlink it.
        m_temporary.clear();
        fail(error);
        return false;
    }
    // mkostemp creates the file for its owner alone, so the intended mode is set explicitly.
    if (::fchmod(m_fd, modeFor(m_target)) != 0) {
        fail(errno);
        return false;
    }
    return open(QIODevice::WriteOnly);
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_fd < 0)
        return -1;
    qint64 written = 0;
    while (written < size) {
        // A write may take only part: if 4096 of 10000 bytes go out, the next round offers the
        // remaining 5904.
        const ssize_t count = ::write(m_fd, data + written, size_t(size - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            fail(count < 0 ? errno : ENOSPC);
            return -1;
        }
        written += count;
    }
    return written;
}

bool ReplacingFile::commit()
{
    if (m_fd < 0 || !m_failure.isEmpty())
        return false;
    close();
    const int fd = m_fd;
    // Given up before the close below, so that fail does not close the same descriptor twice.
    m_fd = -1;
    const bool synced = ::fsync(fd) == 0;
    // Saved because the close that follows, made even after a failed flush, can overwrite errno.
    const int syncError = errno;
    if (::close(fd) != 0 || !synced) {
        fail(synced ? errno : syncError);
        return false;
    }
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        fail(errno);
        return false;
    }
    // After the rename nothing is left under the temporary name, so the destructor must not unlink
    // it.
    m_temporary.clear();
    return true;
}

void ReplacingFile::fail(int error)
{
    if (m_failure.isEmpty())
        m_failure = QString::fromLocal8Bit(std::strerror(error));
    setErrorString(m_failure);
    // The device stays open, so that the writer's further writes fail quietly.
    removeTemporary();
}

void ReplacingFile::discard()
{
    if (isOpen())
        QIODevice::close();
    removeTemporary();
}

void ReplacingFile::removeTemporary()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

} // namespace zorvane
