#pragma once

#include "app/Main.h"
#include "app/basRegistry.h"
#include "support/ScriptedDialogService.h"
#include "support/TempStore.h"
#include "ui/RichTextBox.h"
#include "ui/StatusBar.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>

// A main window started through Main on a temporary store, with scripted dialogs and a folder
// for test files. Status texts written during the test are collected in order.
class MainWindowFixture : public ::testing::Test
{
protected:
    void start()
    {
        window = zorvane::Main(settings, store.root, dialogs);
        ASSERT_TRUE(window);
        QObject::connect(window->findChild<zorvane::StatusBar*>(QStringLiteral("sbrStatusBar")),
                         &zorvane::StatusBar::messageWritten,
                         [this](const QString& text) { statusTexts.append(text); });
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
        zorvane::SaveRegString(store.root, QStringLiteral("Software\\Zorvane\\General"),
                               QString::fromUtf8(name), text);
    }
    QString stored(const char* name) const
    {
        return zorvane::GetRegString(store.root, QStringLiteral("Software\\Zorvane\\General"),
                                     QString::fromUtf8(name), QStringLiteral("<none>"));
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    zorvane::RichTextBox* pane(int n) const
    {
        return child<zorvane::RichTextBox>(n == 1 ? "rtbFile1" : "rtbFile2");
    }
    QScrollBar* scrollBar() const { return child<QScrollBar>("vsbScrollBar"); }
    QString message() const
    {
        return child<zorvane::StatusBar>("sbrStatusBar")->message();
    }

    TempStore store;
    QTemporaryDir files;
    ScriptedDialogService dialogs;
    zorvane::Settings settings;
    std::unique_ptr<zorvane::frmMain> window;
    QStringList statusTexts;
};
