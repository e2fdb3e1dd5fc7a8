#pragma once

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace zorvane {

struct ComparisonDocument;
struct ShownComparison;
class DialogService;

// The File menu's way for the comparison on screen to leave it: Print (through the print
// dialog), Print Preview and Export PDF (to a file chosen in a save dialog). The entries are
// enabled only while a comparison is shown. Errors are shown in a message box.
class ComparisonOutputActions : public QObject
{
    Q_OBJECT
  public:
    // The window is the parent of the dialogs and of the actions.
    ComparisonOutputActions(DialogService& dialogs, QWidget* window);
    ~ComparisonOutputActions() override;

    // Adds a separator and the three entries to the menu.
    void addTo(QMenu& menu) const;

  public Q_SLOTS:
    // The comparison shown, which the entries print; they are enabled while there is one.
    void setComparison(const std::shared_ptr<const zorvane::ShownComparison>& comparison);
    void print();
    void preview();
    void exportPdf();

  private:
    QAction* addAction(const QString& text, const char* name,
                       void (ComparisonOutputActions::*slot)());
    ComparisonDocument document() const;
    // The PDF file proposed for the comparison: "<name 1> vs <name 2>.pdf" in file 1's folder.
    QString proposedPdfPath() const;
    void showError(const QString& error);

    std::shared_ptr<const ShownComparison> m_comparison;
    DialogService& m_dialogs;
    QWidget* m_window;
    std::unique_ptr<QPrinter> m_printer; // kept, so that a second print starts from the last choice
    QAction* m_print = nullptr;
    QAction* m_preview = nullptr;
    QAction* m_exportPdf = nullptr;
};

} // namespace zorvane
