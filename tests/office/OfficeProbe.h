#pragma once

#include "office/OfficeProcess.h"
#include "office/OfficeSession.h"
#include "office/WriterCompareOptions.h"

#include <QString>
#include <QStringList>

#include <com/sun/star/frame/XModel.hpp>

#include <ostream>
#include <vector>

namespace zorvane::test {

// A tracked change as Writer reports it: "Insert" or "Delete", and the text it covers.
struct Redline
{
    QString type;
    QString text;
    bool operator==(const Redline&) const = default;
};
void PrintTo(const Redline& redline, std::ostream* out);

// The page style where a document's text starts; lengths in 1/100 mm.
struct PageLayout
{
    bool landscape = false;
    int width = 0;
    int height = 0;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// Looks into the suite's office over a connection of its own.
class OfficeProbe
{
  public:
    explicit OfficeProbe(const WriterCompareOptions& options);

    // The open document whose window has this title; empty when there is none.
    css::uno::Reference<css::frame::XModel> documentTitled(const QString& title);
    int documentCount();
    std::vector<Redline> redlines(const css::uno::Reference<css::frame::XModel>& document);
    QString text(const css::uno::Reference<css::frame::XModel>& document);
    // The text in document order with its tracked changes marked where they stand: "[+...+]"
    // around inserted and "[-...-]" around deleted text, paragraphs joined by "\n" as text()
    // joins them.
    QString markedText(const css::uno::Reference<css::frame::XModel>& document);
    // The authors of the document's tracked changes, each once.
    QStringList changeAuthors(const css::uno::Reference<css::frame::XModel>& document);
    bool isModified(const css::uno::Reference<css::frame::XModel>& document);
    bool canUndo(const css::uno::Reference<css::frame::XModel>& document);
    // Runs a Writer command (".uno:AcceptAllTrackedChanges") on document's window.
    void dispatch(const css::uno::Reference<css::frame::XModel>& document, const char* command);
    PageLayout page(const css::uno::Reference<css::frame::XModel>& document);
    bool isVisible(const css::uno::Reference<css::frame::XModel>& document);
    // The configured colours of inserted and deleted text.
    std::pair<int, int> revisionColours();
    void close(const css::uno::Reference<css::frame::XModel>& document);
    // Closes every document and asks the office to end, within the call bound; errors are
    // ignored.
    void terminateOffice();

  private:
    std::vector<css::uno::Reference<css::frame::XModel>> documents();

    OfficeProcess m_noProcess;
    OfficeSession m_session;
    css::uno::Reference<css::uno::XComponentContext> m_office;
};

} // namespace zorvane::test
