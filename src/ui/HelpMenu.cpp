/*
 * Adds a Help menu to a window and builds its two modal dialogs on request. The shortcut table is
 * gathered from the live menu bar at each opening: menus are walked recursively, entries without
 * keys are dropped, and a fixed list of pane keys goes last. The about text joins a compiled-in
 * version with a README location looked up on disk. The window serves as parent, menu bar and icon
 * source, and owns this object through the QObject parent link.
 */
#include "ui/HelpMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorvane {

namespace {

// Where the package puts the README, relative to the program's folder.
const QString InstalledReadme = QStringLiteral("../share/doc/zorvane/README.md");

// A menu text as read aloud: without the mnemonic's "&" and a trailing "...".
QString plainText(QString text)
{
    // A doubled "&&" stands for a literal ampersand, so it is parked as \x01 while the single
    // mnemonic marks are removed: "Find && &Replace..." ends as "Find & Replace".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}

QString keysOf(const QAction& action)
{
    QStringList keys;
    for (const QKeySequence& key : action.shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(", "));
}

// Recurses into submenus with menuName unchanged, so a nested command is listed under its
// top-level menu. An entry that opens a submenu gives no row of its own.
void addShortcuts(const QMenu& menu, const QString& menuName, QList<HelpMenu::Shortcut>& rows)
{
    for (const QAction* action : menu.actions()) {
        if (action->menu())
            addShortcuts(*action->menu(), menuName, rows);
        else if (!action->isSeparator() && !action->shortcuts().isEmpty())
            rows.append({menuName, plainText(action->text()), keysOf(*action)});
    }
}

// Keys a text pane or the find bar answers without a menu entry.
QList<HelpMenu::Shortcut> paneKeys()
{
    const QString pane = QStringLiteral("Text pane");
    const auto native = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    return {
        {pane, QStringLiteral("Copy"), native(QKeySequence::Copy)},
        {pane, QStringLiteral("Select All"), native(QKeySequence::SelectAll)},
        {QStringLiteral("Find bar"), QStringLiteral("Close the find bar"),
         QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)},
    };
}

QString readmeLocation()
{
    // Resolved against the executable's folder, not the working directory: a program in /usr/bin
    // looks for /usr/share/doc/zorvane/README.md. cleanPath folds the ".." away for display.
    const QFileInfo installed(QDir(QCoreApplication::applicationDirPath()), InstalledReadme);
    if (installed.isFile())
        return QDir::cleanPath(installed.absoluteFilePath());
    return QStringLiteral("README.md in Zorvane's source folder");
}

} // namespace

HelpMenu::HelpMenu(QMainWindow* window) : QObject(window), m_window(window)
{
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* shortcuts =
        help->addAction(QStringLiteral("&Keyboard Shortcuts"), this, &HelpMenu::showShortcuts);
    shortcuts->setObjectName(QStringLiteral("mnuHelpShortcuts"));
    shortcuts->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* about = help->addAction(QStringLiteral("&About Zorvane"), this, &HelpMenu::showAbout);
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
}

QList<HelpMenu::Shortcut> HelpMenu::shortcutsOf(const QMenuBar& bar)
{
    QList<Shortcut> rows;
    // Entries placed directly on the bar without a menu are skipped, even if they have a shortcut.
    for (const QAction* entry : bar.actions())
        if (entry->menu())
            addShortcuts(*entry->menu(), plainText(entry->text()), rows);
    rows.append(paneKeys());
    return rows;
}

QString HelpMenu::aboutText()
{
    // Both values go in through one arg call, so a "%1" inside the README path would not be
    // replaced in turn.
    return QStringLiteral("Zorvane %1\n\n"
                          "Compares two text files side by side.\n\n"
                          "Licence: none is declared for this build.\n"
                          "README: %2\n"
                          "Manual page: man zorvane")
        .arg(QStringLiteral(ZORVANE_VERSION), readmeLocation());
}

void HelpMenu::showShortcuts()
{
    QDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("dlgShortcuts"));
    dialog.setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    // Collected while the dialog is being built, so shortcuts changed since the last opening
    // appear with their current keys.
    const QList<Shortcut> rows = shortcutsOf(*m_window->menuBar());
    auto* table = new QTableWidget(int(rows.size()), 3, &dialog);
    table->setObjectName(QStringLiteral("tblShortcuts"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Keys"), QStringLiteral("Command"), QStringLiteral("Where")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    for (int row = 0; row < rows.size(); ++row) {
        // The table takes ownership of its items, and is itself a child of the dialog on the
        // stack, so everything goes when this method returns.
        table->setItem(row, 0, new QTableWidgetItem(rows[row].keys));
        table->setItem(row, 1, new QTableWidgetItem(rows[row].command));
        table->setItem(row, 2, new QTableWidgetItem(rows[row].menu));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role, so it emits rejected rather than accepted.
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(520, 480);
    dialog.exec();
}

void HelpMenu::showAbout()
{
    QMessageBox box(m_window);
    box.setObjectName(QStringLiteral("dlgAbout"));
    box.setWindowTitle(QStringLiteral("About Zorvane"));
    box.setIconPixmap(m_window->windowIcon().pixmap(64, 64));
    // Plain text keeps the line breaks and stops Qt from reading characters of the path as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(aboutText());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace zorvane
