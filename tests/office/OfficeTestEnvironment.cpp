#include "OfficeTestEnvironment.h"

#include "OfficeProbe.h"
#include "ProcessGroup.h"

#include "office/OfficePipe.h"
#include "office/OfficeProfile.h"
#include "office/OfficeSession.h"
#include "office/WriterCompareFailure.h"

#include <QFile>

#include <csignal>

#include <unistd.h>

namespace zorvane::test {

namespace {

// Registered before the tests run, so that gtest sets it up and tears it down.
[[maybe_unused]] const OfficeTestEnvironment& registered = OfficeTestEnvironment::instance();

} // namespace

OfficeTestEnvironment& OfficeTestEnvironment::instance()
{
    static auto* environment = static_cast<OfficeTestEnvironment*>(
        ::testing::AddGlobalTestEnvironment(new OfficeTestEnvironment));
    return *environment;
}

WriterCompareOptions OfficeTestEnvironment::options() const
{
    WriterCompareOptions options =
        WriterCompareOptions::forProgram(m_dir.filePath(QStringLiteral("profile")), {});
    options.extraOfficeArguments = {QStringLiteral("--headless")};
    options.requireDisplay = false;
    // A cold start on a busy machine can be slow.
    options.startTimeout = std::chrono::seconds(90);
    return options;
}

void OfficeTestEnvironment::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    becomeSubreaper();
    try {
        OfficeSession session(options(), m_office);
        session.connect();
    } catch (const WriterCompareFailure& failure) {
        FAIL() << "the test office did not start: " << failure.message().toStdString();
    }
    m_group = static_cast<pid_t>(m_office.processId());
    ASSERT_GT(m_group, 0) << "an office was already running on the suite's pipe";
    try {
        m_probe.emplace(options());
    } catch (const WriterCompareFailure& failure) {
        FAIL() << "the test office took no connection: " << failure.message().toStdString();
    }
}

void OfficeTestEnvironment::TearDown()
{
    if (m_group <= 0)
        return;
    // A clean end removes the office's sockets; signals are the fallback.
    if (m_probe)
        m_probe->terminateOffice();
    m_probe.reset();
    if (!waitForGroupGone(m_group, std::chrono::seconds(10))) {
        ::kill(-m_group, SIGTERM);
        if (!waitForGroupGone(m_group, std::chrono::seconds(5)))
            ::kill(-m_group, SIGKILL);
    }
    EXPECT_TRUE(waitForGroupGone(m_group, std::chrono::seconds(5)))
        << "office processes were left behind";
    // An office ended by a signal leaves its socket behind.
    QFile::remove(OfficePipe(OfficeProfile(options().profileDir).pipeName()).path());
}

} // namespace zorvane::test
