/*
 * Declares the path shortener, which splits at the platform's separator by default.
 */
#pragma once
#include <QString>
#include <QDir>
namespace zorvane {
QString ShortenPathForLabel(int widthTwips, const QString& path, const QString& sep = QDir::separator());
}
