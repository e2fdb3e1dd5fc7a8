#pragma once

#include "compare/TextFileBytes.h"
#include "store/SettingsStore.h"
#include "support/ScriptedDialogService.h"
#include "support/TempStore.h"
#include "ui/CompareArea.h"
#include "ui/RecentFiles.h"
#include "ui/StatusBar.h"
#include "ui/TextPane.h"
#include "window/MainWindow.h"
#include "window/Startup.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

// A main window started through Main on a temporary store, with scripted dialogs and a folder
// for test files. Status texts written during the test are collected in order.
class MainWindowFixture : public ::testing::Test
{
  protected:
    void start()
    {
        window = zorvane::startMainWindow(settings, store.open(), dialogs);
        ASSERT_TRUE(window);
        QObject::connect(window->findChild<zorvane::StatusBar*>(QStringLiteral("sbrStatusBar")),
                         &zorvane::StatusBar::messageWritten,
                         [this](const QString& text) { statusTexts.append(text); });
    }

    // Waits until the compare running on its worker has ended (shown, reported or cancelled).
    void waitForCompare()
    {
        if (!window->isComparing())
            return;
        QSignalSpy ended(window.get(), &zorvane::MainWindow::compareFinished);
        ASSERT_TRUE(ended.wait(120000)) << "the compare did not end";
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    void store_(const char* name, const QString& text)
    {
        store.open().setText(QStringLiteral("Software\\Zorvane\\General"), QString::fromUtf8(name),
                             text);
    }
    QString stored(const char* name) const
    {
        return store.open().text(QStringLiteral("Software\\Zorvane\\General"),
                                 QString::fromUtf8(name), QStringLiteral("<none>"));
    }

    template <typename T> T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    zorvane::TextPane* pane(int n) const
    {
        return child<zorvane::TextPane>(n == 1 ? "rtbFile1" : "rtbFile2");
    }
    QScrollBar* scrollBar() const { return child<QScrollBar>("vsbScrollBar"); }
    // The recent list as the File menu shows it.
    QString recentItem(int position) const
    {
        QAction* entry = action(("mnuFileRecent" + std::to_string(position)).c_str());
        return entry->isVisible() ? zorvane::RecentFiles::pathOfCaption(entry->text()) : QString();
    }
    int recentCount() const
    {
        int count = 0;
        while (count < 10 && !recentItem(count + 1).isEmpty())
            ++count;
        return count;
    }
    QString message() const { return child<zorvane::StatusBar>("sbrStatusBar")->message(); }
    // The text of file 1 (side 0) or file 2 as read, decoded.
    QString fileText(int side) const
    {
        return QString::fromStdU16String(
            zorvane::decodeUnits(*window->state().files[size_t(side)]).text);
    }
    // True while a comparison is shown.
    bool comparisonShown() const
    {
        return window->findChild<zorvane::CompareArea*>()->comparison() != nullptr;
    }
    // The line at the top of both panes.
    int topLine() const { return window->findChild<zorvane::CompareArea*>()->topLine(); }

    mutable TempStore store;
    QTemporaryDir files;
    ScriptedDialogService dialogs;
    zorvane::Settings settings;
    std::unique_ptr<zorvane::MainWindow> window;
    QStringList statusTexts;
};
