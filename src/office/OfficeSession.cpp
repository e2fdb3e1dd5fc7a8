#include "office/OfficeSession.h"

#include "office/BoundedCall.h"
#include "office/OfficeProcess.h"
#include "office/OfficeProfile.h"
#include "office/UnoHelpers.h"
#include "office/WriterCompareFailure.h"

#include <QFile>

#include <com/sun/star/bridge/XBridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnector.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include <pthread.h>

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace zorvane {

namespace {

constexpr std::chrono::milliseconds kPollInterval{100};
constexpr std::chrono::seconds kTerminateGrace{3};
constexpr int kConnectAttempts = 3;
const QString kEndHungOffice =
    QStringLiteral("If Zorvane's LibreOffice hangs, end it (close its windows or end its "
                   "soffice.bin process) and try again.");

// This program's own UNO runtime, started once and kept for the process's life. It finds the
// office's type and service data through the office's fundamentalrc; without that setting the
// first remote call crashes.
Reference<css::uno::XComponentContext> localContext()
{
    static std::mutex mutex;
    static Reference<css::uno::XComponentContext>* context = nullptr;
    std::lock_guard lock(mutex);
    if (!context) {
        rtl::Bootstrap::set(toOUString(QStringLiteral("URE_BOOTSTRAP")),
                            toOUString(QStringLiteral("vnd.sun.star.pathname:") +
                                       WriterCompareOptions::officeProgramDir() +
                                       QStringLiteral("/fundamentalrc")));
        context = new Reference<css::uno::XComponentContext>(
            cppu::defaultBootstrap_InitialComponentContext());
    }
    return *context;
}

// A bound as the user reads it: "30 s", "1.5 s".
QString seconds(std::chrono::milliseconds bound)
{
    return QString::number(std::chrono::duration<double>(bound).count(), 'g', 4) +
           QStringLiteral(" s");
}

WriterCompareFailure foreignPipe(const QString& path)
{
    return WriterCompareFailure(
        QStringLiteral(
            "The pipe %1, through which Zorvane talks to LibreOffice, is not a socket of "
            "yours; another user may have made it. Try again: Zorvane then takes another name.")
            .arg(path));
}

} // namespace

OfficeSession::OfficeSession(WriterCompareOptions options, OfficeProcess& office)
    : m_options(std::move(options)), m_office(office), m_profile(m_options.profileDir),
      m_pipe(QString())
{
}

OfficeSession::~OfficeSession()
{
    disconnect();
}

Reference<css::uno::XComponentContext> OfficeSession::connect()
{
    if (m_link.context.is())
        return m_link.context;
    try {
        m_local = localContext();
        m_profile.prepare(WriterCompareOptions::officeProgramDir());
        // The office started last with this profile, when it still runs. Anything else on its
        // pipe's path (a socket or file of another user) is only left alone.
        if (const QString name = m_profile.pipeName(); !name.isEmpty()) {
            m_pipe = OfficePipe(name);
            if (m_pipe.state() == OfficePipe::State::Ours && tryConnect())
                return m_link.context;
        }
        m_pipe = OfficePipe::unused();
        m_profile.rememberPipeName(m_pipe.name());
        startOffice();
        waitForOffice();
    } catch (const css::uno::Exception& e) {
        throw WriterCompareFailure(
            QStringLiteral("Zorvane could not use the LibreOffice runtime (%1). Reinstall the "
                           "Debian packages libreoffice-core and ure.")
                .arg(toQString(e.Message)));
    }
    return m_link.context;
}

bool OfficeSession::tryConnect()
{
    m_pipe.restrictToOwner();
    Reference<css::connection::XConnector> connector(
        createService(m_local, "com.sun.star.connection.Connector"), UNO_QUERY_THROW);
    Reference<css::bridge::XBridgeFactory> bridges(
        createService(m_local, "com.sun.star.bridge.BridgeFactory"), UNO_QUERY_THROW);
    // Now and then the office drops a new connection during the handshake, before it holds
    // anything of it; a fresh connection, after a pause, then gets through.
    QString reason;
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        try {
            m_connection = connector->connect(toOUString(m_pipe.connectDescription()));
        } catch (const css::connection::NoConnectException&) {
            return false;
        }
        // The handshake is the first exchange with whatever listens on the pipe; it is bounded
        // like every other step.
        const auto outcome =
            call(QStringLiteral("connecting"), [bridges, connection = m_connection] {
                std::pair<Link, QString> result;
                try {
                    result.first.bridge =
                        bridges->createBridge(rtl::OUString(), ascii("urp"), connection, nullptr);
                    result.first.context.set(
                        result.first.bridge->getInstance(ascii("StarOffice.ComponentContext")),
                        UNO_QUERY_THROW);
                } catch (const css::uno::RuntimeException& e) {
                    result = {Link{}, toQString(e.Message)};
                }
                return result;
            });
        m_link = outcome.first;
        if (m_link.context.is())
            return true;
        reason = outcome.second;
        disconnect();
        if (attempt < kConnectAttempts)
            pauseResponsively(kPollInterval);
    }
    throw WriterCompareFailure(
        QStringLiteral("LibreOffice closed the connection each time Zorvane connected to it "
                       "(%1). ")
            .arg(reason.isEmpty() ? QStringLiteral("no reason given") : reason) +
        kEndHungOffice);
}

void OfficeSession::pauseResponsively(std::chrono::milliseconds pause)
{
    if (m_options.keepResponsive)
        m_options.keepResponsive();
    if (stopRequested())
        stopOffice();
    std::this_thread::sleep_for(pause);
}

void OfficeSession::reportStep(const QString& step) const
{
    if (m_options.control.reportStep)
        m_options.control.reportStep(step);
}

bool OfficeSession::stopRequested() const
{
    return m_options.control.stopRequested && m_options.control.stopRequested();
}

// Writer's compare runs inside the office and cannot be interrupted there, so the office is ended:
// the one this session started with its whole process group, or else the process that listens on
// the pipe, when it is this user's.
void OfficeSession::stopOffice()
{
    disconnect();
    if (m_office.isRunning())
        m_office.terminateGroup(std::chrono::milliseconds(0));
    else if (const pid_t listener = m_pipe.listenerProcess(); listener > 0)
        ::kill(listener, SIGKILL);
    // The ended office leaves its socket behind.
    if (m_pipe.state() == OfficePipe::State::Ours)
        QFile::remove(m_pipe.path());
    throw WriterCompareFailure(
        QStringLiteral("The compare was cancelled, and Zorvane's LibreOffice was ended."));
}

void OfficeSession::startOffice()
{
    QStringList arguments{
        QStringLiteral("--accept=") + m_pipe.connectDescription() +
            QStringLiteral(";urp;StarOffice.ComponentContext"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        m_profile.userInstallationArgument(),
    };
    arguments += m_options.extraOfficeArguments;
    reportStep(QStringLiteral("starting LibreOffice"));
    m_office.start(m_options.officeExecutable, arguments, m_profile.logFile());
}

// Polls until the office started by startOffice accepts on the pipe, ends, or runs out of time.
void OfficeSession::waitForOffice()
{
    const QString log = m_profile.logFile();
    const auto deadline = std::chrono::steady_clock::now() + m_options.startTimeout;
    for (;;) {
        const OfficePipe::State state = m_pipe.state();
        if (state == OfficePipe::State::Foreign) {
            m_office.terminateGroup(kTerminateGrace);
            throw foreignPipe(m_pipe.path());
        }
        if (state == OfficePipe::State::Ours && tryConnect())
            return;
        if (!m_office.isRunning())
            throw WriterCompareFailure(
                QStringLiteral("LibreOffice ended before Zorvane could use it (%1); its messages "
                               "are in %2. Try again; if it keeps failing, reinstall the Debian "
                               "package libreoffice-writer.")
                    .arg(m_office.endDescription(), log));
        if (std::chrono::steady_clock::now() >= deadline) {
            m_office.terminateGroup(kTerminateGrace);
            throw WriterCompareFailure(
                QStringLiteral("LibreOffice did not get ready within %1 and was stopped; "
                               "its messages are in %2. Try again; if it keeps failing, check the "
                               "installation of the Debian package libreoffice-writer.")
                    .arg(seconds(m_options.startTimeout), log));
        }
        pauseResponsively(kPollInterval);
    }
}

void OfficeSession::callWithWatchdog(const QString& what, std::function<void()> work)
{
    // Writing to a connection that the office has closed raises SIGPIPE, which would end this
    // program. Blocked in the thread that talks to the office, and so in the connection's own
    // threads that it starts, the write fails with an error instead, which UNO reports.
    auto guardedWork = [work = std::move(work)] {
        sigset_t brokenPipe;
        ::sigemptyset(&brokenPipe);
        ::sigaddset(&brokenPipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        work();
    };
    // Closing the connection makes a call that waits on it return with an error.
    auto cutOff = [connection = m_connection] {
        try {
            if (connection.is())
                connection->close();
        } catch (const css::uno::Exception&) {
        }
    };
    // Once a stop was asked for, no step runs (the clean-up after the stopped step neither).
    if (stopRequested())
        stopOffice();
    reportStep(what);
    try {
        const bool finished = runBounded(guardedWork, m_options.callTimeout, cutOff,
                                         m_options.keepResponsive, m_options.control.stopRequested);
        if (!finished && stopRequested())
            stopOffice();
        if (!finished)
            throw WriterCompareFailure(
                QStringLiteral("LibreOffice did not answer within %1 while %2. ")
                    .arg(seconds(m_options.callTimeout), what) +
                kEndHungOffice);
    } catch (const css::uno::Exception& e) {
        throw WriterCompareFailure(
            QStringLiteral("LibreOffice failed while %1 (%2). Try again; if LibreOffice has "
                           "ended, Zorvane starts it anew.")
                .arg(what, toQString(e.Message)));
    }
}

void OfficeSession::disconnect()
{
    if (Reference<css::lang::XComponent> bridge{m_link.bridge, css::uno::UNO_QUERY}; bridge.is()) {
        try {
            bridge->dispose();
        } catch (const css::uno::Exception&) {
        }
    }
    m_link = {};
    m_connection.clear();
}

} // namespace zorvane
