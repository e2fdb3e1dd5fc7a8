/*
 * Drives Writer over UNO: it opens text files as hidden documents, changes office settings, runs
 * Writer's compare on an open document and prepares the result for display. Each exchange with the
 * office is a lambda handed to OfficeSession::call, which runs it on a helper thread, so the
 * lambdas capture references and converted strings by value. Failures reach the caller as
 * WriterCompareFailure, except in close, which drops them. The methods share the session, the
 * office's context and a desktop loader fetched on first use. Order matters: the author is set and
 * the marker paragraph inserted before compareWith, the marker is removed after it, and
 * markPristine follows the last edit.
 */
#include "office/WriterAutomation.h"

#include "office/OfficeSession.h"
#include "office/UnoHelpers.h"
#include "office/WriterCompareFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XHierarchicalNameReplace.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <utility>

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace zorvane {

namespace {

// How Writer's text filter and Qt name an encoding.
struct EncodingNames
{
    const char* filterCharset;
    QStringConverter::Encoding decoder;
};

// Both UTF-16 orders share one filter name, but the Qt decoder needs the order spelled out. UTF-8
// with or without a byte-order mark leaves the switch for the final return, as would an enumerator
// that has no case here.
EncodingNames namesOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return {"UNICODE", QStringConverter::Utf16LE};
    case TextEncoding::Utf16BE:
        return {"UNICODE", QStringConverter::Utf16BE};
    case TextEncoding::Latin1:
        return {"ISO-8859-1", QStringConverter::Latin1};
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return {"UTF8", QStringConverter::Utf8};
}

// Stops at the first CR found. A file that cannot be opened counts as having none; openText checks
// readability before it gets here.
bool hasCarriageReturn(const QString& path, QStringConverter::Encoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The search runs on decoded text because a 0x0D byte need not be a CR: in UTF-16LE, U+010D is
    // stored as the bytes 0D 01. One decoder serves the whole file, since it remembers a character
    // cut by the end of a 64 KiB block, such as a UTF-8 sequence C3 A9 with C3 as the block's last
    // byte.
    QStringDecoder decoder(encoding);
    while (!file.atEnd()) {
        if (QString(decoder.decode(file.read(1 << 16))).contains(QLatin1Char('\r')))
            return true;
    }
    return false;
}

// The "Text (encoded)" filter's options: character set and line end. A file gets "LF" when it
// holds no CR, else "CRLF", under which CR LF, a lone CR and a lone LF each end a paragraph (under
// "LF" a CR would stay in the text). So a file's last line end closes its last paragraph instead
// of adding an empty one, and files that differ only in their line ends read alike. (Writer finds
// the byte order of UTF-16 from the file's byte-order mark.)
QString textFilterOptions(const QString& path, TextEncoding encoding)
{
    // For example, a UTF-8 file holding "a", CR, LF, "b" gives "UTF8,CRLF", and a Latin-1 file
    // with bare LFs gives "ISO-8859-1,LF".
    const EncodingNames names = namesOf(encoding);
    return QString::fromLatin1(names.filterCharset) + (hasCarriageReturn(path, names.decoder)
                                                           ? QStringLiteral(",CRLF")
                                                           : QStringLiteral(",LF"));
}

// A node of the office's settings, to change and commit.
Reference<css::container::XHierarchicalNameReplace>
configurationToUpdate(const Reference<css::uno::XComponentContext>& office, const char* path)
{
    // These are remote calls already, so this function may run only inside the work given to
    // OfficeSession::call; outside it, no watchdog would bound them.
    Reference<css::lang::XMultiServiceFactory> configuration(
        createService(office, "com.sun.star.configuration.ConfigurationProvider"), UNO_QUERY_THROW);
    // The path selects the subtree that the update access is rooted at. Names replaced through it
    // are relative to that node, and changes stay pending until commitChanges.
    const css::beans::NamedValue node(ascii("nodepath"), Any(ascii(path)));
    return Reference<css::container::XHierarchicalNameReplace>(
        configuration->createInstanceWithArguments(
            ascii("com.sun.star.configuration.ConfigurationUpdateAccess"), sequenceOf({Any(node)})),
        UNO_QUERY_THROW);
}

} // namespace

// The session is held by reference and must outlive this object. The context belongs to the
// session's current connection, and so does everything obtained through it.
WriterAutomation::WriterAutomation(OfficeSession& session,
                                   Reference<css::uno::XComponentContext> office)
    : m_session(session), m_office(std::move(office))
{
}

// The desktop is asked for once and then reused. When the call throws, m_loader stays empty, so
// the next use tries again.
Reference<css::frame::XComponentLoader> WriterAutomation::loader()
{
    if (!m_loader.is())
        m_loader = m_session.call(QStringLiteral("starting its desktop"), [office = m_office] {
            return Reference<css::frame::XComponentLoader>(
                createService(office, "com.sun.star.frame.Desktop"), UNO_QUERY_THROW);
        });
    return m_loader;
}

// Asks for the very filter that openText names. Without this check, a missing Writer would show up
// only as a file that could not be opened, with advice to check the file.
void WriterAutomation::requireWriter()
{
    const bool installed =
        m_session.call(QStringLiteral("looking for Writer"), [office = m_office] {
            Reference<css::container::XNameAccess> filters(
                createService(office, "com.sun.star.document.FilterFactory"), UNO_QUERY_THROW);
            return filters->hasByName(ascii("Text (encoded)"));
        });
    if (!installed)
        throw WriterCompareFailure(QStringLiteral(
            "LibreOffice Writer is not installed. Install the Debian package libreoffice-writer "
            "and try again."));
}

// Both colours go in with one commit, so if either replacement throws, neither is stored.
void WriterAutomation::setRevisionColours()
{
    m_session.call(QStringLiteral("setting the revision colours"), [office = m_office] {
        const auto display =
            configurationToUpdate(office, "/org.openoffice.Office.Writer/Revision/TextDisplay");
        display->replaceByHierarchicalName(ascii("Insert/Color"), Any(kInsertedColour));
        display->replaceByHierarchicalName(ascii("Delete/Color"), Any(kDeletedColour));
        Reference<css::util::XChangesBatch>(display, UNO_QUERY_THROW)->commitChanges();
    });
}

// Problems with the file are told apart from problems with the office: the first get a message
// with label and path, the second come from OfficeSession::call.
Reference<css::frame::XModel> WriterAutomation::openText(const QString& path, TextEncoding encoding,
                                                         const QString& label)
{
    const QFileInfo file(path);
    // Checked locally, before the office is involved: a folder, a missing file or one without read
    // permission ends here. It also has to precede textFilterOptions, which reads the file to
    // choose the line end.
    if (!file.isFile() || !file.isReadable())
        throw WriterCompareFailure(
            QStringLiteral("LibreOffice Writer cannot open %1, %2: it is not a file that you may "
                           "read. Check the file and try again.")
                .arg(label, path));
    // AsTemplate gives an untitled copy: the file is never written and no lock file appears.
    // (A document loaded read-only would not be compared.)
    const auto arguments = sequenceOf({
        property("FilterName", Any(ascii("Text (encoded)"))),
        property("FilterOptions", Any(toOUString(textFilterOptions(path, encoding)))),
        property("AsTemplate", Any(true)),
        property("Hidden", Any(true)),
    });
    // The capture calls loader() while the lambda is being built, so a first "starting its
    // desktop" step is complete before this one begins and the two calls do not nest.
    const Reference<css::frame::XModel> document = m_session.call(
        QStringLiteral("opening %1, %2").arg(label, path),
        [loader = loader(), url = fileUrl(path), arguments] {
            // These two exceptions concern the file or its arguments and become an empty
            // reference, which is reported below. Other UNO exceptions pass through to the
            // session, which reports them as a failure of the office. UNO_QUERY without THROW lets
            // a null result or one that is not a model end as an empty reference too.
            try {
                return Reference<css::frame::XModel>(
                    loader->loadComponentFromURL(url, ascii("_blank"), 0, arguments), UNO_QUERY);
            } catch (const css::lang::IllegalArgumentException&) {
            } catch (const css::io::IOException&) {
            }
            return Reference<css::frame::XModel>();
        });
    if (!document.is())
        throw WriterCompareFailure(
            QStringLiteral("LibreOffice Writer could not open %1, %2, as text. Check the file "
                           "and try again.")
                .arg(label, path));
    return document;
}

// storeToURL writes a copy and leaves the document itself untitled, where storeAsURL would tie it
// to the new file. The copy gives a document that was changed in memory a path, which is what
// compareWith takes.
void WriterAutomation::storeAsWriterDocument(const Reference<css::frame::XModel>& document,
                                             const QString& path)
{
    m_session.call(QStringLiteral("saving a temporary copy"), [document, url = fileUrl(path)] {
        Reference<css::frame::XStorable>(document, UNO_QUERY_THROW)
            ->storeToURL(url, sequenceOf({property("FilterName", Any(ascii("writer8")))}));
    });
}

// The whole text crosses the connection as one string, with paragraph ends as line breaks. A
// marker paragraph that is still present is part of it.
QString WriterAutomation::text(const Reference<css::frame::XModel>& document)
{
    return toQString(m_session.call(QStringLiteral("reading a document's text"), [document] {
        return Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)
            ->getText()
            ->getString();
    }));
}

// With marker "#", a document that reads "abc" becomes two paragraphs, "#" and "abc". Both sides
// of a compare need the same marker, or the marker itself would show up as a difference.
void WriterAutomation::insertMarkerParagraph(const Reference<css::frame::XModel>& document,
                                             QChar marker)
{
    m_session.call(
        QStringLiteral("preparing the compare"),
        [document, marker = OUString(sal_Unicode(marker.unicode()))] {
            const Reference<css::text::XText> text =
                Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText();
            const Reference<css::text::XTextRange> start = text->getStart();
            // The marker goes in first and the break behind it, which leaves the marker alone in
            // the first paragraph; removeMarkerParagraph recognises it only in that form.
            text->insertString(start, marker, false);
            text->insertControlCharacter(start, css::text::ControlCharacter::PARAGRAPH_BREAK,
                                         false);
        });
}

// Looks at the first paragraph only and deletes it when its text is exactly the marker. With "#"
// as marker, "#" goes but "#abc" stays, so text that the compare or a user has joined to it is not
// lost.
void WriterAutomation::removeMarkerParagraph(const Reference<css::frame::XModel>& document,
                                             QChar marker)
{
    m_session.call(
        QStringLiteral("tidying up the compare"),
        [document, marker = OUString(sal_Unicode(marker.unicode()))] {
            const auto paragraphs =
                Reference<css::container::XEnumerationAccess>(
                    Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText(),
                    UNO_QUERY_THROW)
                    ->createEnumeration();
            if (!paragraphs->hasMoreElements())
                return;
            const Reference<css::text::XTextRange> first(paragraphs->nextElement(),
                                                         UNO_QUERY_THROW);
            // Change recording is off after a compare, so the paragraph goes for good
            // instead of becoming a deletion.
            if (first->getString() == marker)
                Reference<css::lang::XComponent>(first, UNO_QUERY_THROW)->dispose();
        });
}

// This is a setting of the whole office, not of one document, so it has to be in place before
// compareWith records the changes.
void WriterAutomation::setChangeAuthor(const QString& author)
{
    m_session.call(QStringLiteral("naming the author of the changes"),
                   [office = m_office, author = toOUString(author)] {
                       const auto user =
                           configurationToUpdate(office, "/org.openoffice.UserProfile/Data");
                       user->replaceByHierarchicalName(ascii("givenname"), Any(author));
                       // Writer builds the author's name from given name and surname. An emptied
                       // surname keeps a stored one from being appended to the author.
                       user->replaceByHierarchicalName(ascii("sn"), Any(OUString()));
                       Reference<css::util::XChangesBatch>(user, UNO_QUERY_THROW)->commitChanges();
                   });
}

// Clearing the undo list keeps Undo from taking back the compare or bringing the marker back.
// Resetting the modified flag lets the window close without a question about saving. Any later
// edit, setLandscapePage included, would set the flag again, so this comes after the edits.
void WriterAutomation::markPristine(const Reference<css::frame::XModel>& document)
{
    m_session.call(QStringLiteral("finishing the compare"), [document] {
        Reference<css::document::XUndoManagerSupplier>(document, UNO_QUERY_THROW)
            ->getUndoManager()
            ->clear();
        Reference<css::util::XModifiable>(document, UNO_QUERY_THROW)->setModified(false);
    });
}

// The open document receives the tracked changes and counts as the newer version: text found only
// in it becomes an insertion, text found only in the file at path a deletion.
void WriterAutomation::compareWith(const Reference<css::frame::XModel>& document,
                                   const QString& path)
{
    // NoAcceptDialog keeps Writer from opening its dialog for accepting or rejecting changes,
    // which would otherwise come up with the compare.
    const auto arguments = sequenceOf({
        property("URL", Any(fileUrl(path))),
        property("NoAcceptDialog", Any(true)),
    });
    m_session.call(QStringLiteral("comparing the files"), [office = m_office, document, arguments] {
        Reference<css::frame::XDispatchHelper> dispatcher(
            createService(office, "com.sun.star.frame.DispatchHelper"), UNO_QUERY_THROW);
        // The command acts on the document shown in the given frame; a hidden document has a frame
        // too, so this works before show.
        dispatcher->executeDispatch(
            Reference<css::frame::XDispatchProvider>(frameOf(document), UNO_QUERY_THROW),
            ascii(".uno:CompareDocuments"), OUString(), 0, arguments);
    });
}

// Changes the page style in use at the start of the text, and with it each page that has this
// style.
void WriterAutomation::setLandscapePage(const Reference<css::frame::XModel>& document)
{
    m_session.call(QStringLiteral("setting up the page"), [document] {
        Reference<css::beans::XPropertySet> start(
            Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText()->getStart(),
            UNO_QUERY_THROW);
        OUString styleName;
        start->getPropertyValue(ascii("PageStyleName")) >>= styleName;
        Reference<css::container::XNameAccess> pageStyles(
            Reference<css::style::XStyleFamiliesSupplier>(document, UNO_QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(ascii("PageStyles")),
            UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> style(pageStyles->getByName(styleName),
                                                  UNO_QUERY_THROW);
        // Both sizes are read before anything is changed. If a value could not be extracted it
        // would stay 0.
        sal_Int32 width = 0;
        sal_Int32 height = 0;
        style->getPropertyValue(ascii("Width")) >>= width;
        style->getPropertyValue(ascii("Height")) >>= height;
        // Setting IsLandscape alone leaves the page's size as it was.
        style->setPropertyValue(ascii("IsLandscape"), Any(true));
        // Sizes are in hundredths of a millimetre: A4 upright, 21000 by 29700, becomes 29700 by
        // 21000. A page that is already wide, or square, keeps its size, so a second call does not
        // turn it back.
        if (width < height) {
            style->setPropertyValue(ascii("Width"), Any(height));
            style->setPropertyValue(ascii("Height"), Any(width));
        }
        style->setPropertyValue(ascii("TopMargin"), Any(kTopBottomMargin));
        style->setPropertyValue(ascii("BottomMargin"), Any(kTopBottomMargin));
        style->setPropertyValue(ascii("LeftMargin"), Any(kLeftRightMargin));
        style->setPropertyValue(ascii("RightMargin"), Any(kLeftRightMargin));
    });
}

void WriterAutomation::setTitle(const Reference<css::frame::XModel>& document, const QString& title)
{
    // On the frame: a title set on the document would get " - LibreOffice Writer" appended.
    m_session.call(
        QStringLiteral("setting the window title"), [document, title = toOUString(title)] {
            Reference<css::frame::XTitle>(frameOf(document), UNO_QUERY_THROW)->setTitle(title);
        });
}

// openText loads documents hidden, so nothing is seen until this call; made last, it spares the
// user the intermediate steps. A window that does not offer XTopWindow is shown without being
// raised.
void WriterAutomation::show(const Reference<css::frame::XModel>& document)
{
    m_session.call(QStringLiteral("showing the compare"), [document] {
        const Reference<css::awt::XWindow> window = frameOf(document)->getContainerWindow();
        window->setVisible(true);
        if (Reference<css::awt::XTopWindow> top{window, UNO_QUERY}; top.is())
            top->toFront();
    });
}

// Meant for clean-up, so it does not throw WriterCompareFailure: an empty reference is ignored,
// and a timeout or an office that has ended is dropped. If a stop was asked for, the session ends
// the office here as well, and the next step reports it while the request stands.
void WriterAutomation::close(const Reference<css::frame::XModel>& document)
{
    if (!document.is())
        return;
    try {
        m_session.call(QStringLiteral("closing a document"), [document] {
            // Passing true hands over ownership: whoever vetoes the close must close the document
            // later. The veto arrives as a UNO exception, which the session turns into the failure
            // caught below.
            Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
        });
    } catch (const WriterCompareFailure&) {
    }
}

} // namespace zorvane
