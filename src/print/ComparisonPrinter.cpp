#include "print/ComparisonPrinter.h"

#include "compare/TextLines.h"

#include <algorithm>

namespace zorvane {

namespace {

const QString kMarker = QStringLiteral(">>");
constexpr qsizetype kTabWidth = 8;

// The line as it should look on paper: tabs expanded to the next multiple of eight columns, and
// other control characters shown as their control pictures instead of being dropped.
QString displayText(QStringView line)
{
    QString shown;
    shown.reserve(line.size());
    for (const QChar c : line) {
        if (c == u'\t')
            shown.append(QString(kTabWidth - shown.size() % kTabWidth, u' '));
        else if (c.unicode() < 0x20)
            shown.append(QChar(0x2400 + c.unicode()));
        else
            shown.append(c);
    }
    return shown;
}

qsizetype digitCount(qsizetype number)
{
    return QString::number(std::max<qsizetype>(number, 1)).size();
}

} // namespace

ComparisonPrinter::ComparisonPrinter(PrinterSurface& surface, PaperSize paper,
                                     PrintControl::Clock clock)
    : m_surface(surface), m_control(surface, std::move(clock), paper)
{
    // A fixed-pitch font keeps the indentation of program text; margins a little narrower than
    // the engine's 2.5 cm leave room for long lines.
    m_control.setFontName(QStringLiteral("Monospace"));
    m_control.setFontSize(kFontSize);
    m_control.setHorizontalMargin(2.0F);
    m_control.setVerticalMargin(1.5F);
}

void ComparisonPrinter::print(const ComparisonDocument& document)
{
    const TextLines lines1(document.texts[0]);
    const TextLines lines2(document.texts[1]);

    // The gutter holds the marker and the line numbers right-aligned, measured in the marked
    // style so that bold digits fit as well.
    m_surface.setTextStyle(TextStyle::Marked);
    const qsizetype digits = digitCount(std::max(lines1.count(), lines2.count()));
    m_numberRight = m_control.horizontalMargin() + m_surface.textWidth(kMarker + u' ') +
                    m_surface.textWidth(QString(digits, u'9'));
    m_indent =
        m_numberRight + m_surface.textWidth(QStringLiteral("  ")) - m_control.horizontalMargin();
    m_surface.setTextStyle(TextStyle::Normal);

    m_control.setTitle(1, titleFor(QStringLiteral("Compare of "), document.names[0]));
    m_control.setTitle(2, titleFor(QStringLiteral("with "), document.names[1]));
    m_control.setTitle(3, QStringLiteral("Lines of file 1"));
    printSummary(document);
    printLines(lines1, document.result.files[0]);
    m_control.setTitle(3, QStringLiteral("Lines of file 2"));
    m_control.newPage();
    printLines(lines2, document.result.files[1]);
    m_control.endPrint();
}

void ComparisonPrinter::printSummary(const ComparisonDocument& document)
{
    const auto print = [this](const QString& line) {
        m_control.printLine(line, PrintAlignment::Left, true);
    };
    print(QStringLiteral("File 1: ") + document.names[0]);
    print(QStringLiteral("File 2: ") + document.names[1]);
    print(QString::fromStdString(document.result.message));
    print(QString());
    print(QStringLiteral("Lines marked ") + kMarker +
          QStringLiteral(" occur nowhere in the other file."));
    print(QString());
}

void ComparisonPrinter::printLines(const TextLines& lines, const FileCompareResult& file)
{
    if (lines.count() == 0) {
        m_control.printLine(QStringLiteral("(empty file)"), PrintAlignment::Left, false);
        return;
    }
    // The unmatched indices are increasing: walk them alongside the lines.
    auto next = file.unmatched.cbegin();
    for (qsizetype i = 0; i < lines.count(); ++i) {
        while (next != file.unmatched.cend() && *next < i)
            ++next;
        const bool marked = next != file.unmatched.cend() && *next == i;
        printNumberedLine(i + 1, displayText(lines.lineText(i)), marked);
    }
}

void ComparisonPrinter::printNumberedLine(qsizetype number, const QString& line, bool marked)
{
    const QString numberText = QString::number(number);
    m_surface.setTextStyle(marked ? TextStyle::Marked : TextStyle::Normal);
    m_control.printIndentedLine(line, m_indent, true, [&](bool firstPiece) {
        if (marked) {
            m_surface.setCurrentX(m_control.horizontalMargin());
            m_surface.printOnLine(kMarker);
        }
        if (firstPiece) {
            m_surface.setCurrentX(m_numberRight - m_surface.textWidth(numberText));
            m_surface.printOnLine(numberText);
        }
    });
    m_surface.setTextStyle(TextStyle::Normal);
}

// Titles are printed whole and centred on the paper: a name too long for the usable width loses
// its beginning, so that the file name and its nearest folders stay.
QString ComparisonPrinter::titleFor(const QString& prefix, const QString& name) const
{
    const QChar ellipsis(0x2026);
    QString title = prefix + name;
    for (qsizetype cut = 1;
         cut < name.size() && m_surface.textWidth(title) > m_control.usableWidth(); ++cut)
        title = prefix + ellipsis + name.mid(cut);
    return title;
}

} // namespace zorvane
