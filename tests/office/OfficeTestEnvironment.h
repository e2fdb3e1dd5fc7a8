#pragma once

#include "office/OfficeProcess.h"
#include "office/WriterCompareOptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace zorvane::test {

// A headless office of the suite's own, with a throwaway profile: started once before
// the first test, through the library's own start-up, and ended at the end with its whole
// process group, leaving no process behind.
class OfficeTestEnvironment : public ::testing::Environment
{
  public:
    static OfficeTestEnvironment& instance();

    void SetUp() override;
    void TearDown() override;

    // Whether the suite's office runs.
    bool ready() const { return m_group > 0; }
    // Options that reach the suite's office.
    WriterCompareOptions options() const;

  private:
    QTemporaryDir m_dir;
    OfficeProcess m_office;
    pid_t m_group = 0;
};

} // namespace zorvane::test
