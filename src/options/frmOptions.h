#pragma once
#include "app/RegRoot.h"
#include "app/Settings.h"
#include <QDialog>
namespace zorvane {
class DialogService;
class frmOptions : public QDialog {
public: frmOptions(Settings&, const RegRoot&, DialogService&, QWidget* parent = nullptr); bool OkPressed() const { return false; } };
}
