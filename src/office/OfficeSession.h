#pragma once

#include "office/OfficePipe.h"
#include "office/OfficeProfile.h"
#include "office/WriterCompareOptions.h"

#include <QString>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace zorvane {

class OfficeProcess;

// A UNO connection to Zorvane's office over its private pipe. Each office start gets a pipe of its
// own with a name no one can guess, recorded in the office's profile for later connections.
// Connecting starts the office when nothing answers on the recorded pipe. Every step inside the
// office runs under a watchdog: when the office does not answer in time the connection is closed
// and the step fails, so nothing hangs. Each step is reported to the caller's control, and a stop
// it asks for ends the office. Ending the session closes the connection and leaves the office
// running.
class OfficeSession
{
  public:
    // office receives the process when this session starts one.
    OfficeSession(WriterCompareOptions options, OfficeProcess& office);
    ~OfficeSession();
    OfficeSession(const OfficeSession&) = delete;
    OfficeSession& operator=(const OfficeSession&) = delete;

    // The office's component context. Throws WriterCompareFailure.
    css::uno::Reference<css::uno::XComponentContext> connect();

    // Runs work, one step inside the office that `what` names for messages ("opening file 1"),
    // under the watchdog, and returns its result. work runs on a helper thread and must hold what
    // it uses by value. Throws WriterCompareFailure when the office fails or does not answer.
    template <typename Work> std::invoke_result_t<Work> call(const QString& what, Work work)
    {
        using Result = std::invoke_result_t<Work>;
        if constexpr (std::is_void_v<Result>) {
            callWithWatchdog(what, std::move(work));
        } else {
            auto result = std::make_shared<Result>();
            callWithWatchdog(what, [work = std::move(work), result] { *result = work(); });
            return std::move(*result);
        }
    }

  private:
    struct Link
    {
        css::uno::Reference<css::bridge::XBridge> bridge;
        css::uno::Reference<css::uno::XComponentContext> context;
    };

    void callWithWatchdog(const QString& what, std::function<void()> work);
    // Connects on the pipe; false when nothing accepts there.
    bool tryConnect();
    // Calls keepResponsive, stops when asked to, then sleeps for pause.
    void pauseResponsively(std::chrono::milliseconds pause);
    void reportStep(const QString& step) const;
    bool stopRequested() const;
    // Ends the office's work and throws WriterCompareFailure.
    [[noreturn]] void stopOffice();
    void startOffice();
    void waitForOffice();
    void disconnect();

    const WriterCompareOptions m_options;
    OfficeProcess& m_office;
    OfficeProfile m_profile;
    OfficePipe m_pipe;
    css::uno::Reference<css::uno::XComponentContext> m_local;
    css::uno::Reference<css::connection::XConnection> m_connection;
    Link m_link;
};

} // namespace zorvane
