#pragma once

#include "office/WriterCompareEngine.h"

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace zorvane {

// What the office plugin offers the program: the Writer compare, made with what only the program
// knows. Header only; the program loads the plugin when the first compare in Writer runs.
class WriterComparePlugin
{
  public:
    virtual ~WriterComparePlugin() = default;

    // profileDir is Zorvane's own office profile (created when missing). keepResponsive is
    // called about every 50 ms while the compare waits for the office, so that the caller's
    // window keeps repainting; it may be empty.
    virtual std::unique_ptr<WriterCompareEngine>
    createCompare(const QString& profileDir, std::function<void()> keepResponsive) = 0;
};

} // namespace zorvane

#define ZORVANE_WRITER_COMPARE_PLUGIN_IID "org.zorvane.WriterComparePlugin/2"
Q_DECLARE_INTERFACE(zorvane::WriterComparePlugin, ZORVANE_WRITER_COMPARE_PLUGIN_IID)
