#pragma once

#include "store/SettingsStore.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A settings store on a fresh temporary folder, removed with the fixture. The store is opened at
// its first use, so that a test can place a file there first.
struct TempStore
{
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/cfg/settings.db");

    zorvane::SettingsStore& open()
    {
        if (!m_store)
            m_store = std::make_unique<zorvane::SettingsStore>(path);
        return *m_store;
    }

  private:
    std::unique_ptr<zorvane::SettingsStore> m_store;
};

// A key's values as the empty text followed by "name = text" in creation order, as the classic
// listing gives them.
inline QStringList listing(const zorvane::SettingsStore& store, const QString& keyPath)
{
    QStringList lines{QString()};
    for (const zorvane::StoredText& value : store.values(keyPath))
        lines.append(value.name + QStringLiteral(" = ") + value.text);
    return lines;
}
