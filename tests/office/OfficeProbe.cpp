/*
 * Looks into a LibreOffice that is already running, over UNO, and reports what its open documents
 * hold: text, tracked changes, undo state, page layout, visibility. The constructor connects once,
 * and every service used later is created from the resulting m_office. Callers take a model from
 * documents() or documentTitled() and hand it to the other methods, which ask the office afresh on
 * each call and cache nothing. Most interface queries throw when an object lacks the interface, so
 * a wrong kind of document fails loudly instead of giving an empty answer. terminateOffice() comes
 * last, since nothing is left to ask after it.
 */
#include "OfficeProbe.h"

#include "office/UnoHelpers.h"
#include "office/WriterCompareFailure.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XHierarchicalNameAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XRedlinesSupplier.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <iostream>

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace zorvane::test {

namespace {

// The extraction leaves the value untouched when the property holds another type, so the result is
// then T's empty value: false, 0, an empty string or a null reference. A property name the object
// does not know throws instead.
template <typename T>
T propertyOf(const Reference<css::beans::XPropertySet>& object, const char* name)
{
    T value{};
    object->getPropertyValue(ascii(name)) >>= value;
    return value;
}

} // namespace

// GoogleTest finds this by argument-dependent lookup when it prints a Redline, so it has to stay
// out of the unnamed namespaces around it. A deletion of the word old prints as Delete "old".
void PrintTo(const Redline& redline, std::ostream* out)
{
    *out << redline.type.toStdString() << " \"" << redline.text.toStdString() << '"';
}

namespace {

// The options with no office to start: the probe only looks at the one that runs.
WriterCompareOptions withoutStarting(WriterCompareOptions options)
{
    // The options came in by value, so the caller's own keep their executable.
    options.officeExecutable = QStringLiteral("/nonexistent/soffice");
    return options;
}

} // namespace

// connect() needs a finished m_session, and members are built in the order the class declares
// them, not the order written here. Keep m_session declared before m_office.
OfficeProbe::OfficeProbe(const WriterCompareOptions& options)
    : m_session(withoutStarting(options), m_noProcess), m_office(m_session.connect())
{
}

// Any kind of document counts, not just Writer ones, as long as it has a controller, that is, a
// view. page() relies on that controller.
std::vector<Reference<css::frame::XModel>> OfficeProbe::documents()
{
    Reference<css::frame::XDesktop> desktop(createService(m_office, "com.sun.star.frame.Desktop"),
                                            UNO_QUERY_THROW);
    std::vector<Reference<css::frame::XModel>> result;
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        // The desktop also lists components that are no documents. The query without a throw turns
        // those into a null reference, which the test below skips, so they do not end the loop.
        Reference<css::frame::XModel> document(components->nextElement(), UNO_QUERY);
        if (document.is() && document->getCurrentController().is())
            result.push_back(document);
    }
    return result;
}

// Compares the title of the frame, not of the model, as a whole and with case. The first match
// wins; with none the reference is empty, which close() accepts but the other methods do not.
Reference<css::frame::XModel> OfficeProbe::documentTitled(const QString& title)
{
    for (const auto& document : documents()) {
        if (toQString(
                Reference<css::frame::XTitle>(frameOf(document), UNO_QUERY_THROW)->getTitle()) ==
            title)
            return document;
    }
    return {};
}

int OfficeProbe::documentCount()
{
    return static_cast<int>(documents().size());
}

std::vector<Redline> OfficeProbe::redlines(const Reference<css::frame::XModel>& document)
{
    const Reference<css::text::XText> text =
        Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText();
    std::vector<Redline> result;
    const auto all = Reference<css::document::XRedlinesSupplier>(document, UNO_QUERY_THROW)
                         ->getRedlines()
                         ->createEnumeration();
    while (all->hasMoreElements()) {
        Reference<css::beans::XPropertySet> redline(all->nextElement(), UNO_QUERY_THROW);
        // The cursor starts collapsed at the start of the change, and the true passed to gotoRange
        // stretches it to the end. With false it would only move there, and its string would be
        // empty.
        const auto cursor = text->createTextCursorByRange(
            propertyOf<Reference<css::text::XTextRange>>(redline, "RedlineStart"));
        cursor->gotoRange(propertyOf<Reference<css::text::XTextRange>>(redline, "RedlineEnd"),
                          true);
        result.push_back({toQString(propertyOf<OUString>(redline, "RedlineType")),
                          toQString(cursor->getString())});
    }
    return result;
}

QString OfficeProbe::text(const Reference<css::frame::XModel>& document)
{
    return toQString(
        Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText()->getString());
}

namespace {

// Serves both levels of markedText(): a text gives its paragraphs, a paragraph its portions. An
// object that cannot be enumerated throws and is not taken for an empty one.
Reference<css::container::XEnumeration> enumerationOf(const Reference<css::uno::XInterface>& object)
{
    return Reference<css::container::XEnumerationAccess>(object, UNO_QUERY_THROW)
        ->createEnumeration();
}

// A change shows up as two portions without text, one where it starts and one where it ends. Every
// type other than Delete, a format change included, gets the plus marks.
QString redlineMark(const Reference<css::beans::XPropertySet>& portion)
{
    const bool start = propertyOf<bool>(portion, "IsStart");
    const bool deleted = propertyOf<OUString>(portion, "RedlineType") == ascii("Delete");
    if (start)
        return deleted ? QStringLiteral("[-") : QStringLiteral("[+");
    return deleted ? QStringLiteral("-]") : QStringLiteral("+]");
}

} // namespace

// Replacing old by new in "an old hat" can read "an [-old-][+new+] hat". Portions other than text
// and redlines, such as footnotes, add nothing. An empty paragraph still gives an empty line, and
// no line break follows the last one.
QString OfficeProbe::markedText(const Reference<css::frame::XModel>& document)
{
    QStringList paragraphs;
    const auto all =
        enumerationOf(Reference<css::text::XTextDocument>(document, UNO_QUERY_THROW)->getText());
    while (all->hasMoreElements()) {
        QString paragraph;
        const auto portions =
            enumerationOf(all->nextElement().get<Reference<css::uno::XInterface>>());
        while (portions->hasMoreElements()) {
            Reference<css::beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY_THROW);
            const OUString type = propertyOf<OUString>(portion, "TextPortionType");
            if (type == ascii("Redline"))
                paragraph += redlineMark(portion);
            else if (type == ascii("Text"))
                paragraph += toQString(
                    Reference<css::text::XTextRange>(portion, UNO_QUERY_THROW)->getString());
        }
        paragraphs.append(paragraph);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

QStringList OfficeProbe::changeAuthors(const Reference<css::frame::XModel>& document)
{
    QStringList authors;
    const auto all = Reference<css::document::XRedlinesSupplier>(document, UNO_QUERY_THROW)
                         ->getRedlines()
                         ->createEnumeration();
    while (all->hasMoreElements()) {
        const QString author = toQString(propertyOf<OUString>(
            Reference<css::beans::XPropertySet>(all->nextElement(), UNO_QUERY_THROW),
            "RedlineAuthor"));
        // Keeps each author once, in order of first appearance: changes by A, B, A give A, B.
        if (!authors.contains(author))
            authors.append(author);
    }
    return authors;
}

bool OfficeProbe::isModified(const Reference<css::frame::XModel>& document)
{
    return Reference<css::util::XModifiable>(document, UNO_QUERY_THROW)->isModified();
}

bool OfficeProbe::canUndo(const Reference<css::frame::XModel>& document)
{
    return Reference<css::document::XUndoManagerSupplier>(document, UNO_QUERY_THROW)
        ->getUndoManager()
        ->isUndoPossible();
}

// The empty target name and the 0 search flags address the document's own frame. The returned
// value is dropped, so a caller learns the effect only by looking at the document afterwards.
void OfficeProbe::dispatch(const Reference<css::frame::XModel>& document, const char* command)
{
    Reference<css::frame::XDispatchHelper>(
        createService(m_office, "com.sun.star.frame.DispatchHelper"), UNO_QUERY_THROW)
        ->executeDispatch(
            Reference<css::frame::XDispatchProvider>(frameOf(document), UNO_QUERY_THROW),
            ascii(command), OUString(), 0, {});
}

PageLayout OfficeProbe::page(const Reference<css::frame::XModel>& document)
{
    // The page style where the view's cursor stands, at the start of the text.
    Reference<css::beans::XPropertySet> cursor(
        Reference<css::text::XTextViewCursorSupplier>(document->getCurrentController(),
                                                      UNO_QUERY_THROW)
            ->getViewCursor(),
        UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> pageStyles(
        Reference<css::style::XStyleFamiliesSupplier>(document, UNO_QUERY_THROW)
            ->getStyleFamilies()
            ->getByName(ascii("PageStyles")),
        UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> style(
        pageStyles->getByName(propertyOf<OUString>(cursor, "PageStyleName")), UNO_QUERY_THROW);
    // These values fill PageLayout by position, and six of them are plain integers, so a swapped
    // pair would still compile. Lengths are in hundredths of a millimetre: 210 mm is 21000.
    return {
        propertyOf<bool>(style, "IsLandscape"),       propertyOf<sal_Int32>(style, "Width"),
        propertyOf<sal_Int32>(style, "Height"),       propertyOf<sal_Int32>(style, "TopMargin"),
        propertyOf<sal_Int32>(style, "BottomMargin"), propertyOf<sal_Int32>(style, "LeftMargin"),
        propertyOf<sal_Int32>(style, "RightMargin")};
}

bool OfficeProbe::isVisible(const Reference<css::frame::XModel>& document)
{
    return Reference<css::awt::XWindow2>(frameOf(document)->getContainerWindow(), UNO_QUERY_THROW)
        ->isVisible();
}

std::pair<int, int> OfficeProbe::revisionColours()
{
    Reference<css::lang::XMultiServiceFactory> configuration(
        createService(m_office, "com.sun.star.configuration.ConfigurationProvider"),
        UNO_QUERY_THROW);
    const css::beans::NamedValue node(
        ascii("nodepath"), Any(ascii("/org.openoffice.Office.Writer/Revision/TextDisplay")));
    Reference<css::container::XHierarchicalNameAccess> display(
        configuration->createInstanceWithArguments(
            ascii("com.sun.star.configuration.ConfigurationAccess"), sequenceOf({Any(node)})),
        UNO_QUERY_THROW);
    // The colours are read from the office's configuration, not from a document. An entry that
    // holds no integer leaves its 0, which as a colour is also black.
    sal_Int32 inserted = 0;
    sal_Int32 deleted = 0;
    display->getByHierarchicalName(ascii("Insert/Color")) >>= inserted;
    display->getByHierarchicalName(ascii("Delete/Color")) >>= deleted;
    return {inserted, deleted};
}

// Closes without asking about unsaved changes, which are lost. The true hands ownership over:
// whoever vetoes the close must then close the document itself.
void OfficeProbe::close(const Reference<css::frame::XModel>& document)
{
    if (document.is())
        Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
}

// The list is gathered before the try block, so a failure there reaches the caller. The work
// itself gets copies of the office reference and the list, and does not touch the probe's members.
// A WriterCompareFailure from it is swallowed, as the connection can break while the office ends,
// and the answer of terminate() is not passed on. A normal return therefore does not prove that
// the office has ended.
void OfficeProbe::terminateOffice()
{
    // Documents left open by a failed test are closed first: a changed one would keep the office
    // from ending.
    const auto open = documents();
    try {
        m_session.call(QStringLiteral("ending the office"), [office = m_office, open] {
            // No null test is needed here, unlike in close(), because documents() returns only
            // references that are set.
            for (const auto& document : open)
                Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
            Reference<css::frame::XDesktop>(createService(office, "com.sun.star.frame.Desktop"),
                                            UNO_QUERY_THROW)
                ->terminate();
        });
    } catch (const WriterCompareFailure&) {
    }
}

} // namespace zorvane::test
