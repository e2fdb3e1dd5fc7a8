// The field-string helpers against fields cut by QString::split, which finds a delimiter's
// occurrences left to right without overlap, as the helpers define.
#include "FuzzCheck.h"

#include "store/Fields.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

using namespace zorvane;

namespace {

const std::array<QString, 5> kPieces{QStringLiteral(";"), QStringLiteral("a"), QStringLiteral(";;"),
                                     QStringLiteral("\\"), QString(QChar(0xE9))};

QString built(const uint8_t* data, size_t size)
{
    QString text;
    for (size_t i = 0; i < size; ++i)
        text += kPieces[data[i] % kPieces.size()];
    return text;
}

QStringList padded(QStringList fields, qsizetype count)
{
    while (fields.size() < count)
        fields << QString();
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0: the delimiter; byte 1: a field number and a span; the rest: the text and a new field.
    const QString delimiter =
        std::array<QString, 4>{QStringLiteral(";"), QStringLiteral(";;"), QStringLiteral("a;"),
                               QStringLiteral("\\")}[data[0] % 4];
    const qsizetype number = 1 + data[1] % 8;
    const qsizetype span = data[1] / 8 % 4;
    const size_t half = 2 + (size - 2) / 2;
    const QString text = built(data + 2, half - 2);
    QString newField = built(data + half, size - half);
    while (newField.contains(delimiter)) // a removal can join pieces into a new delimiter
        newField.remove(delimiter);

    const QStringList expected = text.split(delimiter);
    FUZZ_CHECK(fieldCount(text, delimiter) == expected.size());
    FUZZ_CHECK(field(text, delimiter, number) == expected.value(number - 1));
    FUZZ_CHECK(fields(text, delimiter, number, 0) == expected.value(number - 1));
    const qsizetype last = number + span;
    FUZZ_CHECK(fields(text, delimiter, number, last) ==
               padded(expected, last).mid(number - 1, span + 1).join(delimiter));
    if (span > 0)
        FUZZ_CHECK(fields(text, delimiter, last, number).isEmpty());

    QStringList replaced = padded(expected, number);
    replaced[number - 1] = newField;
    const QString result = replaceField(text, delimiter, number, newField);
    FUZZ_CHECK(result == replaced.join(delimiter));
    // Reads back, unless the field and a neighbouring delimiter make a new occurrence ("x;" +
    // ";;").
    if (delimiter.size() == 1)
        FUZZ_CHECK(field(result, delimiter, number) == newField);
    return 0;
}
