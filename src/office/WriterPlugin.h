#pragma once

#include "office/WriterComparePlugin.h"

#include <QObject>

namespace zorvane {

// The office plugin's root object: makes WriterCompare instances for the program.
class WriterPlugin : public QObject, public WriterComparePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZORVANE_WRITER_COMPARE_PLUGIN_IID)
    Q_INTERFACES(zorvane::WriterComparePlugin)

  public:
    std::unique_ptr<WriterCompareEngine>
    createCompare(const QString& profileDir, std::function<void()> keepResponsive) override;
};

} // namespace zorvane
