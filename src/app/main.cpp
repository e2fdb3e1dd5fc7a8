#include "ui/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zorvane::frmMain window;
    window.show();
    return QApplication::exec();
}
