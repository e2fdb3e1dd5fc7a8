#include "print/TextFitting.h"

#include <algorithm>
#include <stdexcept>

namespace zorvane {

namespace {

// The first head measured: most lines fit whole within it, and a long line's piece is found
// within a few more measurements of about a printed line each.
constexpr qsizetype kFirstProbe = 128;

} // namespace

qsizetype fittingLength(const PrinterSurface& printer, QStringView text, float width)
{
    // The limit is formed in double and then rounded to single, as the cut has always measured.
    const float limit = static_cast<float>(static_cast<double>(width) - 0.2);
    const auto fits = [&](qsizetype length) {
        return printer.textWidth(text.left(length).toString()) <= limit;
    };
    if (!fits(0))
        throw std::invalid_argument("fitText: width " + std::to_string(width) +
                                    " cm leaves no room for text (at least 0.2 cm needed)");
    qsizetype fitting = 0;
    qsizetype probe = std::min(text.size(), kFirstProbe);
    while (fits(probe)) {
        fitting = probe;
        if (probe == text.size())
            return probe;
        probe = std::min(text.size(), probe * 2);
    }
    // A head is never narrower than a shorter head of it, so the longest one that fits lies
    // between a length that fits and one that does not: halve that range until they meet.
    qsizetype tooWide = probe;
    while (tooWide - fitting > 1) {
        const qsizetype middle = fitting + (tooWide - fitting) / 2;
        (fits(middle) ? fitting : tooWide) = middle;
    }
    return fitting;
}

QString fitText(const PrinterSurface& printer, QString& text, float width)
{
    const qsizetype length = fittingLength(printer, text, width);
    QString head = text.left(length);
    text.remove(0, length);
    return head;
}

QString takeLinePiece(const PrinterSurface& printer, QStringView& rest, float width, bool autoWrap)
{
    qsizetype length = fittingLength(printer, rest, width);
    if (autoWrap && length == 0 && !rest.isEmpty())
        length = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
    QString head = rest.left(length).toString();
    rest = autoWrap ? rest.mid(length) : QStringView();
    return head;
}

} // namespace zorvane
