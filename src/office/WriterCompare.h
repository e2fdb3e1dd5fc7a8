#pragma once

#include "office/OfficeProcess.h"
#include "office/WriterCompareEngine.h"
#include "office/WriterCompareOptions.h"

#include <QString>

namespace zorvane {

// Compares two text files in LibreOffice Writer. File 1 is opened as an untitled copy (the file
// itself is never written and no lock file appears) and compared against file 2; Writer shows the
// differences as tracked changes, inserted text red and deleted text 50% grey, on a landscape
// page with 72 pt top and bottom and 36 pt left and right margins, in a window titled
// caption(file1Path, file2Path). Writer is shown, in front, only once all of this is done, and is
// left running with the result open.
//
// The compare runs in Zorvane's own office instance with its own profile and pipe, started on
// first use and reused by later compares. The call blocks until Writer shows the result or a
// failure is known; every wait is bounded, and the options' keepResponsive is called meanwhile.
// Run on a worker thread, it reports its steps and can be stopped through the control.
// There is no user interface here: the caller shows the wait cursor and the message.
//
// Keep one instance for the program's life: it looks after the office it started.
class WriterCompare : public WriterCompareEngine
{
  public:
    explicit WriterCompare(WriterCompareOptions options);

    WriterCompareResult compare(const QString& file1Path, TextEncoding file1Encoding,
                                const QString& file2Path, TextEncoding file2Encoding,
                                const WriterCompareControl& control = {}) override;

    // "Compare of " + file 1 + " with " + file 2 + ".", both paths in full.
    static QString caption(const QString& file1Path, const QString& file2Path)
    {
        return QStringLiteral("Compare of ") + file1Path + QStringLiteral(" with ") + file2Path +
               QStringLiteral(".");
    }
    // The word processor used, for what the user reads: "LibreOffice Writer".
    static QString wordProcessorName() { return QStringLiteral("LibreOffice Writer"); }

    const WriterCompareOptions& options() const { return m_options; }
    // The office process this instance started, 0 when none (it found one running, or none yet).
    qint64 startedOfficeProcessId() const { return m_office.processId(); }

  private:
    WriterCompareOptions m_options;
    OfficeProcess m_office;
};

} // namespace zorvane
