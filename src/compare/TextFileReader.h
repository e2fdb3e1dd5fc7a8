#pragma once
#include <QString>
namespace zorvane {
struct TextFileContent { QString text; int errorNumber = 0; QString errorDescription; bool ok() const { return errorNumber == 0; } };
struct TextFileReader { static TextFileContent read(const QString& path); };
}
