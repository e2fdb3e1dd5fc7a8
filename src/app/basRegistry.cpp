/*
 * Reads, writes, lists and deletes text values through a SettingsDatabase object that each
 * function makes for itself from the root's path, so nothing is kept between calls.
 */
#include "app/basRegistry.h"

#include "app/SettingsDatabase.h"

namespace zorvane {

QString TrimAtNull(const QString& strText)
{
    const qsizetype nul = strText.indexOf(QChar(u'\0'));
    return nul < 0 ? strText : strText.left(nul);
}

QString GetRegString(const RegRoot& root, const QString& strKeyPath, const QString& strValueName,
                     const QString& strDefault)
{
    const SettingsDatabase db(root.databasePath);
    const auto value = db.readValue(strKeyPath, strValueName);
    if (!value || value->type != SettingsDatabase::TextType)
        return strDefault;
    // Cut before the test for emptiness: a text that begins with a NUL counts as empty and gives
    // the default.
    const QString text = TrimAtNull(value->text);
    return text.isEmpty() ? strDefault : text;
}

void SaveRegString(const RegRoot& root, const QString& strKeyPath, const QString& strValueName,
                   const QString& strText)
{
    SettingsDatabase db(root.databasePath);
    db.writeText(strKeyPath, strValueName, strText);
}

QStringList GetRegValues(const RegRoot& root, const QString& strKeyPath)
{
    QStringList listing{QString()};
    QStringList names;
    {
        // The block ends this database object before the loop below, where GetRegString makes
        // another one for each name.
        const SettingsDatabase db(root.databasePath);
        names = db.valueNames(strKeyPath);
    }
    for (const QString& name : std::as_const(names)) {
        const QString trimmed = TrimAtNull(name);
        listing.append(trimmed + QStringLiteral(" = ") +
                       GetRegString(root, strKeyPath, trimmed, QString()));
    }
    return listing;
}

void DeleteRegKey(const RegRoot& root, const QString& strKeyPath)
{
    SettingsDatabase db(root.databasePath);
    db.deleteKey(strKeyPath);
}

} // namespace zorvane
