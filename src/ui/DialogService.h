#pragma once

#include "app/DisplayFont.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace zorvane {

// What the open-file dialog is asked to show.
struct OpenFileRequest
{
    QString title;
    QString defaultExt;
    QString fileName;   // initial file name, without folder
    QString filter;     // "description|patterns|description|patterns..."
    QString initialDir; // empty: the dialog chooses
};

// What the save-file dialog is asked to show.
struct SaveFileRequest
{
    QString title;
    QString defaultExt; // added to a chosen name without an extension
    QString fileName;   // the proposed file, with its folder
    QString filter;     // "description|patterns|description|patterns..."
};

enum class MessageIcon { None, Critical, Warning, Information };

// The standard dialogs the windows use: real Qt dialogs in the program, a scripted stand-in in
// tests. Every dialog is modal over its parent, except the notice.
class DialogService
{
  public:
    virtual ~DialogService() = default;

    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> getOpenFileName(QWidget* parent,
                                                   const OpenFileRequest& request) = 0;
    // The chosen file's full path, or nothing when the user cancelled. The file may exist.
    virtual std::optional<QString> getSaveFileName(QWidget* parent,
                                                   const SaveFileRequest& request) = 0;
    // The chosen folder's full path, or nothing when the user cancelled (or no folder dialog is
    // offered, as by a stand-in that does not script one).
    virtual std::optional<QString> getExistingFolder(QWidget* parent, const QString& title,
                                                     const QString& initialDir)
    {
        (void)parent, (void)title, (void)initialDir;
        return std::nullopt;
    }
    // Lets the user choose and set up the printer; false when the user cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    virtual void showMessage(QWidget* parent, const QString& text, const QString& title,
                             MessageIcon icon) = 0;
    // A message box that does not block its parent: it returns at once and the box stays until
    // the user closes it.
    virtual void showNotice(QWidget* parent, const QString& text, const QString& title,
                            MessageIcon icon) = 0;
    // Asks whether to go on with what text describes; true when the user said yes.
    virtual bool confirm(QWidget* parent, const QString& text, const QString& title) = 0;
    // The chosen font, or nothing when the user cancelled. The colour is carried through from the
    // initial font, since the font dialog has no colour box here.
    virtual std::optional<DisplayFont> chooseFont(QWidget* parent, const DisplayFont& initial) = 0;
};

} // namespace zorvane
