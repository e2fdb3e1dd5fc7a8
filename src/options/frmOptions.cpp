#include "options/frmOptions.h"
namespace zorvane { frmOptions::frmOptions(Settings&, const RegRoot&, DialogService&, QWidget* parent) : QDialog(parent) {} }
