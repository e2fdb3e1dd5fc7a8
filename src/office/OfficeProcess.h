#pragma once

#include "office/WriterCompareFailure.h"

#include <QString>
#include <QStringList>

#include <chrono>

#include <sys/types.h>

namespace zorvane {

// An office process started by this program. It runs in a session of its own, so that it outlives
// the program (Writer stays open with the compare) and can be ended as a whole process group.
class OfficeProcess
{
  public:
    OfficeProcess() = default;
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts program with the arguments (an argument list, no shell), standard input from
    // /dev/null, its output appended to logFile, and this process's file mode mask with write for
    // group and others taken away, so that no other user can connect to its UNO pipe. Throws
    // WriterCompareFailure when the program is missing or cannot be run.
    void start(const QString& program, const QStringList& arguments, const QString& logFile);

    // Whether the process started here still runs. Once it has ended it is reaped, and
    // endDescription() tells how it ended.
    bool isRunning();
    QString endDescription() const { return m_end; }
    // The process started here, 0 when none.
    qint64 processId() const { return m_pid; }

    // Ends the process and the rest of its group: SIGTERM, then SIGKILL once grace has passed.
    void terminateGroup(std::chrono::milliseconds grace);

  private:
    static WriterCompareFailure failedToStart(const QString& program, int error,
                                              const QString& logFile);
    void noteEnd(int status);

    pid_t m_pid = 0;
    QString m_end;
};

} // namespace zorvane
