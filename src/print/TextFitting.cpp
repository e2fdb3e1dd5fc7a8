#include "print/TextFitting.h"

#include <stdexcept>

namespace zorvane {

QString FitText(const PrinterSurface& printer, QString& strText, float sngWidth)
{
    const QString strFull = strText;
    qsizetype n = strFull.size();
    // The limit is formed in double and then rounded to single, as the cut has always measured.
    const float sngLimit = static_cast<float>(static_cast<double>(sngWidth) - 0.2);
    while (printer.TextWidth(strText) > sngLimit) {
        n = strText.size() - 1;
        if (n < 0)
            throw std::invalid_argument("FitText: width " + std::to_string(sngWidth) +
                                        " cm leaves no room for text (at least 0.2 cm needed)");
        strText.truncate(n);
    }
    QString strHead = strText;
    strText = n < strFull.size() ? strFull.mid(n) : QString();
    return strHead;
}

QString TakeLinePiece(const PrinterSurface& printer, QString& strRest, float sngWidth,
                      bool blnAutoWrap)
{
    QString strHead = FitText(printer, strRest, sngWidth);
    if (!blnAutoWrap) {
        strRest.clear();
    } else if (strHead.isEmpty() && !strRest.isEmpty()) {
        const qsizetype intLength = strRest.at(0).isHighSurrogate() && strRest.size() > 1 ? 2 : 1;
        strHead = strRest.left(intLength);
        strRest.remove(0, intLength);
    }
    return strHead;
}

} // namespace zorvane
