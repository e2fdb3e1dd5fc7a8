#include "print/TextFitting.h"

#include <stdexcept>

namespace zorvane {

QString fitText(const PrinterSurface& printer, QString& text, float width)
{
    const QString full = text;
    qsizetype n = full.size();
    // The limit is formed in double and then rounded to single, as the cut has always measured.
    const float limit = static_cast<float>(static_cast<double>(width) - 0.2);
    while (printer.textWidth(text) > limit) {
        n = text.size() - 1;
        if (n < 0)
            throw std::invalid_argument("fitText: width " + std::to_string(width) +
                                        " cm leaves no room for text (at least 0.2 cm needed)");
        text.truncate(n);
    }
    QString head = text;
    text = n < full.size() ? full.mid(n) : QString();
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
