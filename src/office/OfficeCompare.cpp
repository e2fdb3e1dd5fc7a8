#include "office/OfficeCompare.h"

#include "office/OfficeSession.h"
#include "office/WriterAutomation.h"
#include "office/WriterCompareFailure.h"
#include "office/WriterCompareOptions.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace zorvane {

namespace {

// A character from the private use area that text does not hold.
QChar unusedMarker(const QString& text)
{
    for (char16_t code = 0xE000; code <= 0xF8FF; ++code) {
        if (!text.contains(QChar(code)))
            return QChar(code);
    }
    return QChar(0xE000);
}

struct File1Copy
{
    QString path;
    // A character that file 1 does not hold.
    QChar marker;
};

// File 1 read as text and saved as a Writer document in scratch. The compare takes the type of
// the file it compares with from the file's name (an .html file would be read as HTML), so it
// gets this copy instead of the file itself.
File1Copy writerCopyOfFile1(WriterAutomation& writer, const OfficeCompareJob& job,
                            const QTemporaryDir& scratch)
{
    if (!scratch.isValid())
        throw WriterCompareFailure(
            QStringLiteral("Zorvane could not make a temporary folder (%1). Check the free space "
                           "and the permissions of the temporary folder.")
                .arg(scratch.errorString()));
    const QString copy = scratch.filePath(QStringLiteral("file1.odt"));
    const auto file1 = writer.openText(job.file1Path, job.file1Encoding, QStringLiteral("file 1"));
    QChar marker;
    try {
        marker = unusedMarker(writer.text(file1));
        writer.storeAsWriterDocument(file1, copy);
    } catch (...) {
        writer.close(file1);
        throw;
    }
    writer.close(file1);
    return {copy, marker};
}

// Writer's compare sets aside the paragraphs both documents start and end with. When what is
// left begins with paragraphs that file 2 lacks, Writer puts them at the end of the document
// instead of where they were. A first paragraph that only file 2 has keeps anything from
// starting the compare with deleted paragraphs; it is removed again once the compare is done.
void compareInPlace(WriterAutomation& writer, const css::uno::Reference<css::frame::XModel>& result,
                    const File1Copy& file1)
{
    writer.insertMarkerParagraph(result, file1.marker);
    writer.compareWith(result, file1.path);
    writer.removeMarkerParagraph(result, file1.marker);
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
    const File1Copy file1 = writerCopyOfFile1(writer, job, scratch);
    const auto result = writer.openText(job.file2Path, job.file2Encoding, QStringLiteral("file 2"));
    try {
        // The changes are file 2's: they are recorded under its name.
        writer.setChangeAuthor(QFileInfo(job.file2Path).fileName());
        compareInPlace(writer, result, file1);
        writer.setLandscapePage(result);
        writer.setTitle(result, job.caption);
        writer.markPristine(result);
        writer.show(result);
    } catch (...) {
        writer.close(result);
        throw;
    }
}

} // namespace zorvane
