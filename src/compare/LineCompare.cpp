#include "compare/LineCompare.h"
#include <QStringList>
namespace zorvane {
// TEMPORARY naive stand-in
CompareResult CompareTexts(const QString& t1, const QString& t2)
{
    CompareResult r;
    const QString* texts[2] = {&t1, &t2};
    for (int s = 0; s < 2; ++s) {
        const QString& own = *texts[s];
        const QString& other = *texts[1 - s];
        auto& f = r.files[s];
        if (own.isEmpty()) continue;
        const QStringList lines = own.split(QStringLiteral("\r\n"));
        f.lineCount = lines.size();
        bool run = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool present = !other.isEmpty() && other.contains(lines[i]);
            if (present) { run = false; continue; }
            f.unmatched.append(i);
            f.highlights.append({own.indexOf(lines[i]), lines[i].size()});
            if (!run) { ++f.runs; run = true; }
        }
    }
    const auto ending = [](qsizetype n, const char* one, const char* many) { return QString::number(n) + QString::fromUtf8(n == 1 ? one : many); };
    r.message = r.files[0].runs + r.files[1].runs == 0 ? QStringLiteral("No differences found.")
        : QStringLiteral("File 1: ") + ending(r.files[0].runs, " difference found.  ", " differences found.  ") + QStringLiteral("File 2: ") + ending(r.files[1].runs, " difference found. ", " differences found. ");
    return r;
}
}
