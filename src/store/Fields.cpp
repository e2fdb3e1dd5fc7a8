/*
 * Counts, reads and replaces the delimited fields of a text by searching for the delimiter from
 * the left, resuming after each occurrence found. Nothing is cached or escaped, so a delimiter
 * inside a new field creates further fields.
 */
#include "store/Fields.h"

namespace zorvane {

qsizetype fieldCount(const QString& text, const QString& delimiter)
{
    // An empty text therefore has one field.
    qsizetype count = 1;
    qsizetype start = 0;
    for (qsizetype p = text.indexOf(delimiter, start); p >= 0; p = text.indexOf(delimiter, start)) {
        ++count;
        // An empty delimiter would never move the start, and the loop would not end.
        start = p + delimiter.size();
    }
    return count;
}

QString field(const QString& text, const QString& delimiter, qsizetype number)
{
    qsizetype start = 0;
    // A number below 1 skips the loop and gives the first field.
    for (qsizetype i = 1; i < number; ++i) {
        const qsizetype p = text.indexOf(delimiter, start);
        if (p < 0)
            return {};
        start = p + delimiter.size();
    }
    const qsizetype end = text.indexOf(delimiter, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString fields(const QString& text, const QString& delimiter, qsizetype first, qsizetype last)
{
    if (last == 0)
        return field(text, delimiter, first);
    if (last < first)
        return {};
    QString result = field(text, delimiter, first);
    // Missing fields still add their delimiter: fields 2 to 4 of "a;b" are "b;;".
    for (qsizetype i = first + 1; i <= last; ++i)
        result += delimiter + field(text, delimiter, i);
    return result;
}

QString replaceField(const QString& text, const QString& delimiter, qsizetype number,
                     const QString& newField)
{
    // Walk past the first n - 1 occurrences; the head is everything up to and including the last
    // one found. When the text runs out of delimiters, pad it with empty fields.
    qsizetype start = 0;
    for (qsizetype i = 1; i < number; ++i) {
        const qsizetype p = text.indexOf(delimiter, start);
        // For field 5 of "a;b" the search fails at i = 2, so three delimiters are added:
        // "a;b;;;x".
        if (p < 0)
            return text + delimiter.repeated(number - i) + newField;
        start = p + delimiter.size();
    }
    const qsizetype next = text.indexOf(delimiter, start);
    const QString tail = next < 0 ? QString() : text.mid(next);
    return text.left(start) + newField + tail;
}

} // namespace zorvane
