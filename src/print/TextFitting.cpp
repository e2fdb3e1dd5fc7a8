#include "print/TextFitting.h"

#include <stdexcept>

namespace zorvane {

QString fitText(const PrinterSurface& printer, QString& text, float width)
{
    // The limit is formed in double and then rounded to single, as the cut has always measured.
    const float limit = static_cast<float>(static_cast<double>(width) - 0.2);
    const auto fits = [&](qsizetype length) {
        return printer.textWidth(QStringView(text).left(length).toString()) <= limit;
    };
    if (fits(text.size())) {
        QString head = text;
        text.clear();
        return head;
    }
    if (!fits(0))
        throw std::invalid_argument("fitText: width " + std::to_string(width) +
                                    " cm leaves no room for text (at least 0.2 cm needed)");
    // A head is never narrower than a shorter head of it, so the longest one that fits lies
    // between a length that fits and one that does not: halve that range until they meet.
    qsizetype fitting = 0;
    qsizetype tooWide = text.size();
    while (tooWide - fitting > 1) {
        const qsizetype middle = fitting + (tooWide - fitting) / 2;
        (fits(middle) ? fitting : tooWide) = middle;
    }
    QString head = text.left(fitting);
    text.remove(0, fitting);
    return head;
}

QString takeLinePiece(const PrinterSurface& printer, QString& rest, float width, bool autoWrap)
{
    QString head = fitText(printer, rest, width);
    if (!autoWrap) {
        rest.clear();
    } else if (head.isEmpty() && !rest.isEmpty()) {
        const qsizetype length = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
        head = rest.left(length);
        rest.remove(0, length);
    }
    return head;
}

} // namespace zorvane
