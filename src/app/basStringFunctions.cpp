/*
 * Finds fields by searching for the delimiter from the left, each search resuming just behind the
 * last hit. No positions are kept between calls, so GetFields walks the text from its start again
 * for each field it joins.
 */
#include "app/basStringFunctions.h"

namespace zorvane {

qsizetype CountFields(const QString& strText, const QString& strDelimiter)
{
    qsizetype count = 1;
    qsizetype start = 0;
    for (qsizetype p = strText.indexOf(strDelimiter, start); p >= 0;
         p = strText.indexOf(strDelimiter, start)) {
        ++count;
        start = p + strDelimiter.size();
    }
    return count;
}

QString GetField(const QString& strText, const QString& strDelimiter, qsizetype intFieldNumber)
{
    qsizetype start = 0;
    for (qsizetype i = 1; i < intFieldNumber; ++i) {
        const qsizetype p = strText.indexOf(strDelimiter, start);
        if (p < 0)
            return {};
        start = p + strDelimiter.size();
    }
    // For field 2 of "a,b,c" the loop leaves start at 2 and the next comma is at 3, which gives
    // "b". The last field has no delimiter behind it and runs to the end.
    const qsizetype end = strText.indexOf(strDelimiter, start);
    return end < 0 ? strText.mid(start) : strText.mid(start, end - start);
}

QString GetFields(const QString& strText, const QString& strDelimiter, qsizetype intFirst,
                  qsizetype intLast)
{
    if (intLast == 0)
        return GetField(strText, strDelimiter, intFirst);
    if (intLast < intFirst)
        return {};
    QString result = GetField(strText, strDelimiter, intFirst);
    // The delimiter is added even for fields past the end: fields 2 to 4 of "a,b" give "b,,".
    for (qsizetype i = intFirst + 1; i <= intLast; ++i)
        result += strDelimiter + GetField(strText, strDelimiter, i);
    return result;
}

QString ReplaceField(const QString& strText, const QString& strDelimiter, qsizetype intFieldNumber,
                     const QString& strNewField)
{
    // Walk past the first n - 1 occurrences; the head is everything up to and including the last
    // one found. When the text runs out of delimiters, pad it with empty fields.
    qsizetype start = 0;
    for (qsizetype i = 1; i < intFieldNumber; ++i) {
        const qsizetype p = strText.indexOf(strDelimiter, start);
        // Setting field 5 of "a,b" to "X" runs out at i = 2, so 5 - 2 = 3 commas are added:
        // "a,b,,,X".
        if (p < 0)
            return strText + strDelimiter.repeated(intFieldNumber - i) + strNewField;
        start = p + strDelimiter.size();
    }
    // The tail keeps the delimiter that ended the old field, so none has to be put back.
    const qsizetype next = strText.indexOf(strDelimiter, start);
    const QString tail = next < 0 ? QString() : strText.mid(next);
    return strText.left(start) + strNewField + tail;
}

} // namespace zorvane
