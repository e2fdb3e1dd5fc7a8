#pragma once

#include "compare/TextEncoding.h"

#include <QString>

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace zorvane {

class OfficeSession;

// The Writer steps of a compare, each run inside the office under the session's watchdog.
// Documents are passed as their models; all of them are loaded hidden.
class WriterAutomation
{
  public:
    // Colours of tracked changes as 0xRRGGBB: red and 50% grey.
    static constexpr sal_Int32 kInsertedColour = 0xFF0000;
    static constexpr sal_Int32 kDeletedColour = 0x808080;
    // Page margins in 1/100 mm: 72 pt top and bottom, 36 pt left and right.
    static constexpr sal_Int32 kTopBottomMargin = 2540;
    static constexpr sal_Int32 kLeftRightMargin = 1270;

    WriterAutomation(OfficeSession& session,
                     css::uno::Reference<css::uno::XComponentContext> office);

    // Fails with a message naming the package to install when Writer is missing.
    void requireWriter();
    // The colours of inserted and deleted text. They take effect in an office process that has
    // not used Writer yet, so this runs before the first document is loaded.
    void setRevisionColours();
    // Opens a text file with its encoding as an untitled copy (the file itself is never written
    // or locked). label names the file in messages ("file 1").
    css::uno::Reference<css::frame::XModel> openText(const QString& path, TextEncoding encoding,
                                                     const QString& label);
    // Saves document as a Writer document at path.
    void storeAsWriterDocument(const css::uno::Reference<css::frame::XModel>& document,
                               const QString& path);
    // The whole text of document, paragraphs separated by line ends.
    QString text(const css::uno::Reference<css::frame::XModel>& document);
    // Puts a paragraph holding only marker before the first paragraph of document.
    void insertMarkerParagraph(const css::uno::Reference<css::frame::XModel>& document,
                               QChar marker);
    // Removes the first paragraph of document when it holds only marker.
    void removeMarkerParagraph(const css::uno::Reference<css::frame::XModel>& document,
                               QChar marker);
    // The name under which Writer records changes (its user name, in Zorvane's own profile),
    // so that a compare's changes are not attributed to "Unknown Author".
    void setChangeAuthor(const QString& author);
    // Compares document with the Writer document at path; the differences become tracked
    // changes in document.
    void compareWith(const css::uno::Reference<css::frame::XModel>& document, const QString& path);
    // Forgets how document came about: nothing to undo, and nothing to save on closing.
    void markPristine(const css::uno::Reference<css::frame::XModel>& document);
    // Landscape page with the compare's margins, on the page style where the text starts.
    void setLandscapePage(const css::uno::Reference<css::frame::XModel>& document);
    void setTitle(const css::uno::Reference<css::frame::XModel>& document, const QString& title);
    // Shows the document's window and brings it to the front.
    void show(const css::uno::Reference<css::frame::XModel>& document);
    // Closes document without saving; errors are ignored, it only tidies up after a failure.
    void close(const css::uno::Reference<css::frame::XModel>& document);

  private:
    css::uno::Reference<css::frame::XComponentLoader> loader();

    OfficeSession& m_session;
    css::uno::Reference<css::uno::XComponentContext> m_office;
    css::uno::Reference<css::frame::XComponentLoader> m_loader;
};

} // namespace zorvane
