#include "compare/FileNameBytes.h"

#include <QChar>

#include <cstdint>

namespace zorvane {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0 when there is none
// there (a stray or cut-off byte, an overlong form, a surrogate, or a value past U+10FFFF).
qsizetype utf8SequenceLength(QByteArrayView bytes)
{
    const auto at = [&](qsizetype i) { return uint8_t(bytes[i]); };
    const uint8_t lead = at(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uint8_t low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(at(i)))
            return 0;
    return length;
}

void appendUtf8(QByteArray& bytes, char32_t code)
{
    if (code < 0x80) {
        bytes += char(code);
    } else if (code < 0x800) {
        bytes += char(0xC0 | (code >> 6));
        bytes += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += char(0xE0 | (code >> 12));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    } else {
        bytes += char(0xF0 | (code >> 18));
        bytes += char(0x80 | ((code >> 12) & 0x3F));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    }
}

} // namespace

int escapedFileNameByte(char16_t unit)
{
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF ? int(unit - kEscapeBase) : -1;
}

QString decodeFileName(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes.sliced(i));
        if (length == 0) {
            name += QChar(char16_t(kEscapeBase + uint8_t(bytes[i])));
            ++i;
        } else {
            // By hand: QString::fromUtf8 would drop a byte-order mark, which is part of a name.
            char32_t code = length == 1 ? uint8_t(bytes[i]) : uint8_t(bytes[i]) & (0x7F >> length);
            for (qsizetype k = 1; k < length; ++k)
                code = code << 6 | (uint8_t(bytes[i + k]) & 0x3F);
            name += QChar::fromUcs4(code);
            i += length;
        }
    }
    return name;
}

QByteArray encodeFileName(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[++i].unicode()));
        } else if (const int escaped = escapedFileNameByte(unit); escaped >= 0) {
            bytes += char(escaped);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(bytes, QChar::ReplacementCharacter); // no bytes could stand for it
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace zorvane
