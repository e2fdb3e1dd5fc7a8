#include "ui/frmMain.h"

namespace zorvane {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zorvane"));
}

} // namespace zorvane
