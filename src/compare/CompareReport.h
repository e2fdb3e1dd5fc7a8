#pragma once
#include <QStringList>
#include <QTextStream>
namespace zorvane { int RunReport(const QStringList& arguments, QTextStream& out, QTextStream& err); }
