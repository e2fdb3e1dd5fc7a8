#pragma once

#include "OfficeProbe.h"

#include "office/OfficeProcess.h"
#include "office/WriterCompareOptions.h"

#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace zorvane::test {

// A headless office of the suite's own, with a throwaway profile: started once before
// the first test, through the library's own start-up, and ended at the end with its whole
// process group, leaving no process behind. The tests look into it through one probe that lives
// as long as the office: an office that has handed many of its objects over a connection can
// refuse every new connection once that one ends.
class OfficeTestEnvironment : public ::testing::Environment
{
  public:
    static OfficeTestEnvironment& instance();

    void SetUp() override;
    void TearDown() override;

    // Whether the suite's office runs and its probe is connected.
    bool ready() const { return m_group > 0 && m_probe.has_value(); }
    // Options that reach the suite's office.
    WriterCompareOptions options() const;
    // The suite's connection for looking into its office; only while ready().
    OfficeProbe& probe() { return *m_probe; }

  private:
    QTemporaryDir m_dir;
    OfficeProcess m_office;
    pid_t m_group = 0;
    std::optional<OfficeProbe> m_probe;
};

} // namespace zorvane::test
