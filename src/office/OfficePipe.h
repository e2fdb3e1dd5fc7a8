#pragma once

#include <QString>

#include <sys/types.h>

namespace zorvane {

// The Unix socket on which the office accepts UNO connections for a pipe name. The office's
// runtime names it OSL_PIPE_<uid>_<name> and puts it in /tmp (or /var/tmp when /tmp cannot be
// written), whatever TMPDIR says.
class OfficePipe
{
  public:
    enum class State {
        Absent,  // nothing there: no office is accepting on this pipe
        Ours,    // a socket owned by this user
        Foreign, // anything else; another user could make the connection hang, so it is not used
    };

    explicit OfficePipe(QString name);

    // A pipe with a new name that no one can guess ("zorvane_" and 128 random bits in hex) and
    // on whose path nothing lies yet. Throws WriterCompareFailure when no such name is found.
    static OfficePipe unused();
    // Whether name has the form that unused() gives.
    static bool isWellFormedName(const QString& name);

    const QString& name() const { return m_name; }
    const QString& path() const { return m_path; }
    // The connection description for a UNO connector: "pipe,name=<name>".
    QString connectDescription() const;

    State state() const;
    // Lets only this user reach the socket.
    void restrictToOwner() const;
    // The process of this user that listens on the socket, 0 when there is none.
    pid_t listenerProcess() const;

  private:
    QString m_name;
    QString m_path;
};

} // namespace zorvane
