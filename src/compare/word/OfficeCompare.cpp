#include "compare/word/OfficeCompare.h"

#include "compare/word/OfficeSession.h"
#include "compare/word/WriterAutomation.h"
#include "compare/word/WriterCompareFailure.h"
#include "compare/word/WriterCompareOptions.h"

#include <QTemporaryDir>

namespace zorvane {

namespace {

// File 1 read as text and saved as a Writer document in scratch. The compare takes the type of
// the file it compares with from the file's name (an .html file would be read as HTML), so it
// gets this copy instead of the file itself.
QString writerCopyOfFile1(WriterAutomation& writer, const OfficeCompareJob& job,
                          const QTemporaryDir& scratch)
{
    if (!scratch.isValid())
        throw WriterCompareFailure(
            QStringLiteral("Zorvane could not make a temporary folder (%1). Check the free space "
                           "and the permissions of the temporary folder.")
                .arg(scratch.errorString()));
    const QString copy = scratch.filePath(QStringLiteral("file1.odt"));
    const auto file1 = writer.openText(job.file1Path, job.file1Encoding, QStringLiteral("file 1"));
    try {
        writer.storeAsWriterDocument(file1, copy);
    } catch (...) {
        writer.close(file1);
        throw;
    }
    writer.close(file1);
    return copy;
}

} // namespace

// Writer treats the open document as the newer version and the one it is compared with as the
// older. The shown document is therefore file 2's text, compared with file 1: text that file 2
// adds shows as inserted, text that it lacks as deleted. Both files are read as untitled copies,
// so neither is ever written.
void runOfficeCompare(const OfficeCompareJob& job, const WriterCompareOptions& options,
                      OfficeProcess& office)
{
    OfficeSession session(options, office);
    WriterAutomation writer(session, session.connect());
    writer.requireWriter();
    writer.setRevisionColours();

    const QTemporaryDir scratch;
    const QString file1Copy = writerCopyOfFile1(writer, job, scratch);
    const auto result = writer.openText(job.file2Path, job.file2Encoding, QStringLiteral("file 2"));
    try {
        writer.compareWith(result, file1Copy);
        writer.setLandscapePage(result);
        writer.setTitle(result, job.caption);
        writer.show(result);
    } catch (...) {
        writer.close(result);
        throw;
    }
}

} // namespace zorvane
