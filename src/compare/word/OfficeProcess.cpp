/*
 * Starts a program detached from this one's terminal, signals and open files, then tracks it until
 * it ends. The process id is the shared state: start sets it, and zero means there is nothing to
 * wait for. Whichever method reaps the child clears the id and leaves a description of how it
 * ended. Because the child leads its own session, its id also names the process group that is
 * signalled at termination.
 */
#include "compare/word/OfficeProcess.h"

#include "compare/word/WriterCompareFailure.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorvane {

namespace {

// Spawn attributes: a new session (so also a new process group), no blocked signals and every
// signal at its default action, whatever this program did with them.
class SpawnAttributes
{
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigset_t all;
        ::sigemptyset(&none);
        ::sigfillset(&all);
        ::posix_spawnattr_setsigmask(&m_attributes, &none);
        ::posix_spawnattr_setsigdefault(&m_attributes, &all);
        ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                      POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

// The child's files: /dev/null as input, the log as output and error, nothing else inherited.
class SpawnFiles
{
public:
    // The actions run in the child in the order added: the log must be open as output before it is
    // duplicated as error, and the descriptors above those are closed last.
    explicit SpawnFiles(const QByteArray& logFile) : m_logFile(logFile)
    {
        ::posix_spawn_file_actions_init(&m_actions);
        ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&m_actions, STDOUT_FILENO, m_logFile.constData(),
                                           O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::posix_spawn_file_actions_adddup2(&m_actions, STDOUT_FILENO, STDERR_FILENO);
        ::posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    }
    ~SpawnFiles() { ::posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFiles(const SpawnFiles&) = delete;
    SpawnFiles& operator=(const SpawnFiles&) = delete;
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    QByteArray m_logFile;
    posix_spawn_file_actions_t m_actions;
};

} // namespace

void OfficeProcess::start(const QString& program, const QStringList& arguments,
                          const QString& logFile)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        throw WriterCompareFailure(
            QStringLiteral("LibreOffice Writer is not installed (%1 was not found). Install the "
                           "Debian package libreoffice-writer and try again.")
                .arg(program));

    QByteArrayList args{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        args.append(argument.toLocal8Bit());
    // These pointers lead into the buffers of args, so args must stay alive and unchanged until
    // the spawn returns.
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const SpawnFiles files(QFile::encodeName(logFile));
    pid_t pid = 0;
    const int error =
        ::posix_spawn(&pid, argv.front(), files.get(), attributes.get(), argv.data(), environ);
    // posix_spawn returns its error number instead of setting errno.
    if (error != 0)
        throw WriterCompareFailure(
            QStringLiteral("LibreOffice could not be started (%1: %2). Check %3 and the "
                           "installation of the Debian package libreoffice-writer.")
                .arg(program, QString::fromLocal8Bit(std::strerror(error)), logFile));
    m_pid = pid;
    m_end.clear();
}

// Does more than ask: a child that has ended is reaped here, and its id is forgotten so that a
// number the system may reuse is not waited for again.
bool OfficeProcess::isRunning()
{
    if (m_pid == 0)
        return false;
    int status = 0;
    const pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
    // Zero from waitpid with WNOHANG means the child exists and has not ended.
    if (reaped == 0)
        return true;
    if (reaped == m_pid)
        noteEnd(status);
    else
        m_end = QStringLiteral("it ended");
    m_pid = 0;
    return false;
}

void OfficeProcess::noteEnd(int status)
{
    // waitpid is called without WUNTRACED, so a status that is not a signal's is an exit.
    if (WIFSIGNALED(status))
        m_end = QStringLiteral("it was ended by signal %1").arg(WTERMSIG(status));
    else
        m_end = QStringLiteral("it ended with exit status %1").arg(WEXITSTATUS(status));
}

// Asks the whole group to end, waits up to the grace time, then kills what is left. A grace of
// zero goes straight from SIGTERM to SIGKILL.
void OfficeProcess::terminateGroup(std::chrono::milliseconds grace)
{
    if (m_pid == 0)
        return;
    // Kept aside because isRunning clears m_pid on reaping, while the group may still have members
    // to signal.
    const pid_t group = m_pid;
    ::kill(-group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        // The order matters: an ended but unreaped leader still counts as a group member, so
        // isRunning reaps it before signal 0 probes whether anyone remains.
        if (!isRunning() && ::kill(-group, 0) != 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-group, SIGKILL);
    // Still set only if the leader was not reaped in the loop; this wait blocks, and SIGKILL
    // cannot be caught or ignored.
    if (m_pid != 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            noteEnd(status);
        m_pid = 0;
    }
}

} // namespace zorvane
