#include "compare/BinaryContent.h"

namespace zorvane {

namespace {

// How far into a file diff and git look for a zero byte.
constexpr qsizetype kBinaryProbeBytes = 8192;

// How many bytes a UTF-16 unit of the text took in the file.
qsizetype storedBytes(char16_t unit, TextEncoding encoding)
{
    if (encoding == TextEncoding::Latin1)
        return 1;
    if (unit < 0x80)
        return 1;
    if (unit < 0x800)
        return 2;
    if (unit >= 0xD800 && unit < 0xE000)
        return 2; // half of a four-byte sequence
    return 3;
}

} // namespace

bool looksBinary(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return false;
    qsizetype bytes = encoding == TextEncoding::Utf8Bom ? 3 : 0;
    for (const QChar c : text) {
        if (bytes >= kBinaryProbeBytes)
            return false;
        if (c.unicode() == 0)
            return true;
        bytes += storedBytes(c.unicode(), encoding);
    }
    return false;
}

bool looksBinary(const TextFileBytes& file)
{
    const TextEncoding encoding = textEncodingOf(file);
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return false;
    const std::string_view start = file.bytes().substr(0, size_t(kBinaryProbeBytes));
    return start.find('\0') != std::string_view::npos;
}

} // namespace zorvane
