/*
 * Takes one compare from the display check to its result. The caller's control joins a copy of the
 * options, and runOfficeCompare does the work with the office process kept in m_office, which
 * outlives the call and so serves later compares too. A WriterCompareFailure thrown on the way
 * becomes a failed result with its message.
 */
#include "office/WriterCompare.h"

#include "office/OfficeCompare.h"
#include "office/WriterCompareFailure.h"

#include <utility>

namespace zorvane {

namespace {

bool hasDisplay()
{
    // Either variable is enough, and one set to an empty string counts as unset.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

WriterCompare::WriterCompare(WriterCompareOptions options) : m_options(std::move(options)) {}

WriterCompareResult WriterCompare::compare(const QString& file1Path, TextEncoding file1Encoding,
                                           const QString& file2Path, TextEncoding file2Encoding,
                                           const WriterCompareControl& control)
{
    // Without a display the office would start on its headless backend and show nothing.
    if (m_options.requireDisplay && !hasDisplay())
        return {false, QStringLiteral("LibreOffice Writer cannot be shown: there is no display "
                                      "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run Zorvane "
                                      "in a graphical session, or use the split-pane compare.")};
    // A copy, so that this call's callbacks do not stay behind in m_options.
    WriterCompareOptions options = m_options;
    options.control = control;
    try {
        runOfficeCompare(
            {file1Path, file1Encoding, file2Path, file2Encoding, caption(file1Path, file2Path)},
            options, m_office);
    } catch (const WriterCompareFailure& failure) {
        return {false, failure.message()};
    }
    return {true, {}};
}

} // namespace zorvane
