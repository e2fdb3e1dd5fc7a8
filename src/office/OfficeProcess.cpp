#include "office/OfficeProcess.h"

#include "office/WriterCompareFailure.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorvane {

namespace {

// Everything the child needs, prepared before the fork: after it, the child may only make calls
// that are safe in a copy of a multithreaded process.
struct ChildSetup
{
    std::vector<char*> argv;
    const char* logFile;
    int errorPipe;
};

// In the child: a new session (so also a new process group); the file mode mask with write for
// group and others off, so that no other user can connect to the office's UNO pipe from its
// creation (connecting to a socket needs write permission on it), while whatever else the office
// creates gets the modes it gives it (as root it fills the shared extension cache, which every
// user of the machine must be able to read); every signal at its default action and none
// blocked; /dev/null as input, the log as output and error, nothing else inherited. On failure
// the error number goes back through the error pipe.
[[noreturn]] void runChild(const ChildSetup& setup)
{
    ::setsid();
    const mode_t inherited = ::umask(0);
    ::umask(inherited | S_IWGRP | S_IWOTH);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &defaultAction, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const int input = ::open("/dev/null", O_RDONLY);
    const int log = ::open(setup.logFile, O_WRONLY | O_CREAT | O_APPEND, S_IRUSR | S_IWUSR);
    if (input >= 0 && log >= 0 && ::dup2(input, STDIN_FILENO) >= 0 &&
        ::dup2(log, STDOUT_FILENO) >= 0 && ::dup2(log, STDERR_FILENO) >= 0) {
        // Everything above the standard three closes at exec, the error pipe too: it then tells
        // the parent that the exec worked.
        if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd)
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        ::execve(setup.argv.front(), setup.argv.data(), environ);
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(setup.errorPipe, &error, sizeof error);
    ::_exit(127);
}

// The error number the child sent before it ended, 0 when its exec worked.
int childStartError(int errorPipe)
{
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(errorPipe, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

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
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(logFile);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        throw failedToStart(program, errno, logFile);
    const ChildSetup setup{std::move(argv), log.constData(), errorPipe[1]};
    const pid_t pid = ::fork();
    if (pid == 0)
        runChild(setup);
    const int forkError = errno;
    ::close(errorPipe[1]);
    const int error = pid < 0 ? forkError : childStartError(errorPipe[0]);
    ::close(errorPipe[0]);
    if (error != 0) {
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
        throw failedToStart(program, error, logFile);
    }
    m_pid = pid;
    m_end.clear();
}

bool OfficeProcess::isRunning()
{
    if (m_pid == 0)
        return false;
    int status = 0;
    const pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
    if (reaped == 0)
        return true;
    if (reaped == m_pid)
        noteEnd(status);
    else
        m_end = QStringLiteral("it ended");
    m_pid = 0;
    return false;
}

WriterCompareFailure OfficeProcess::failedToStart(const QString& program, int error,
                                                  const QString& logFile)
{
    return WriterCompareFailure(
        QStringLiteral("LibreOffice could not be started (%1: %2). Check %3 and the "
                       "installation of the Debian package libreoffice-writer.")
            .arg(program, QString::fromLocal8Bit(std::strerror(error)), logFile));
}

void OfficeProcess::noteEnd(int status)
{
    if (WIFSIGNALED(status))
        m_end = QStringLiteral("it was ended by signal %1").arg(WTERMSIG(status));
    else
        m_end = QStringLiteral("it ended with exit status %1").arg(WEXITSTATUS(status));
}

void OfficeProcess::terminateGroup(std::chrono::milliseconds grace)
{
    if (m_pid == 0)
        return;
    const pid_t group = m_pid;
    ::kill(-group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!isRunning() && ::kill(-group, 0) != 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-group, SIGKILL);
    if (m_pid != 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            noteEnd(status);
        m_pid = 0;
    }
}

} // namespace zorvane
