/*
 * Gives the caller a new WriterCompare on each call, set up with the program's options and owned
 * by the caller.
 */
#include "office/WriterPlugin.h"

#include "office/WriterCompare.h"

#include <utility>

namespace zorvane {

std::unique_ptr<WriterCompareEngine>
WriterPlugin::createCompare(const QString& profileDir, std::function<void()> keepResponsive)
{
    return std::make_unique<WriterCompare>(
        WriterCompareOptions::forProgram(profileDir, std::move(keepResponsive)));
}

} // namespace zorvane
