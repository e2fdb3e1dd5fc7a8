#include "ui/FileFilter.h"

namespace zorvane {

namespace {

QString qtPatterns(const QString& patterns)
{
    QStringList result;
    const QStringList parts = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty())
            result.append(pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    if (result.isEmpty())
        result.append(QStringLiteral("*"));
    return result.join(QLatin1Char(' '));
}

} // namespace

QString FileFilter::forTextFileTypes(const QString& textFileTypes)
{
    return QStringLiteral("Text Files(") + textFileTypes + QStringLiteral(")|") + textFileTypes +
           QStringLiteral("|All Files(*.*)|*.*");
}

QStringList FileFilter::toQtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the last parentheses, so a description carrying its own
        // "(...)" is given the real pattern list after it.
        result.append(parts.at(i) + QStringLiteral(" (") + qtPatterns(parts.at(i + 1)) +
                      QLatin1Char(')'));
    }
    return result;
}

} // namespace zorvane
