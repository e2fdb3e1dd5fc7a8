#include "compare/CompareReport.h"
namespace zorvane { int RunReport(const QStringList&, QTextStream&, QTextStream& err) { err << "not yet\n"; return 2; } }
