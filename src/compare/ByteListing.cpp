#include "compare/ByteListing.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace zorvane {

namespace {

constexpr qsizetype kBufferSize = qsizetype(1) << 16;
// A line is shown a stretch at a time; a byte shows as three bytes at most.
constexpr qsizetype kStretch = 4096;
constexpr qsizetype kMostPerByte = 3;
constexpr qsizetype kSimdBytes = 16;

// True when the sixteen bytes from p are printable ASCII or tabs, shown as they are.
bool sixteenPlain(const char8_t* p)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Bytes from 0x80 on are negative as signed bytes, so they fail the first test.
    const __m128i printable = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                                               _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)));
    const __m128i plain = _mm_or_si128(printable, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
    return _mm_movemask_epi8(plain) == 0xFFFF;
#else
    return std::all_of(p, p + kSimdBytes,
                       [](char8_t c) { return c == u8'\t' || (c >= 0x20 && c < 0x7F); });
#endif
}

// A line of up to this many bytes, all plain, goes in whole with copies of sixteen bytes.
constexpr qsizetype kShortLine = 128;

// True when a line of sixteen bytes or more is printable ASCII or tabs throughout: sixteen bytes
// at a time, the last sixteen ending at its end.
bool allPlain(const char8_t* line, qsizetype size)
{
    bool plain = sixteenPlain(line + size - kSimdBytes);
    for (qsizetype at = 0; at + kSimdBytes < size; at += kSimdBytes)
        plain = plain && sixteenPlain(line + at);
    return plain;
}

// Copies a line of sixteen bytes or more sixteen at a time, the last sixteen ending at its end
// (over bytes already copied, which are the same).
void copyPlain(const char8_t* line, qsizetype size, char* out)
{
    for (qsizetype at = 0; at + kSimdBytes < size; at += kSimdBytes)
        std::memcpy(out + at, line + at, kSimdBytes);
    std::memcpy(out + size - kSimdBytes, line + size - kSimdBytes, kSimdBytes);
}

char* putReplacement(char* out)
{
    *out++ = char(0xEF);
    *out++ = char(0xBF);
    *out++ = char(0xBD);
    return out;
}

} // namespace

ByteListing::ByteListing(OutputStream& out)
    : m_out(&out), m_buffer(new char[kBufferSize]), m_size(kBufferSize)
{
}

ByteListing::ByteListing(qsizetype room) : m_out(nullptr), m_buffer(new char[room]), m_size(room) {}

ByteListing::~ByteListing() = default;

void ByteListing::flush()
{
    if (m_out != nullptr)
        writeTo(*m_out);
}

void ByteListing::writeTo(OutputStream& out)
{
    out << std::string_view(m_buffer.get(), size_t(m_used));
    m_used = 0;
}

// Writes the buffer out when it has not the room asked for; a listing into its own buffer
// grows it instead.
void ByteListing::makeRoom(qsizetype bytes)
{
    if (m_used + bytes <= m_size)
        return;
    if (m_out != nullptr) {
        flush();
        return;
    }
    const qsizetype size = std::max(2 * m_size, m_used + bytes);
    std::unique_ptr<char[]> grown(new char[size]);
    std::memcpy(grown.get(), m_buffer.get(), size_t(m_used));
    m_buffer = std::move(grown);
    m_size = size;
}

void ByteListing::list(qsizetype number, std::u8string_view line, ByteEncoding encoding)
{
    constexpr qsizetype kNumberRoom = 22;
    const auto size = qsizetype(line.size());
    makeRoom(kNumberRoom + kShortLine + 1);
    m_used += writeLineNumber(number, m_buffer.get() + m_used);
    // Most lines are short and plain, and go in without a test for each stretch.
    if (size >= kSimdBytes && size <= kShortLine && allPlain(line.data(), size)) {
        copyPlain(line.data(), size, m_buffer.get() + m_used);
        m_used += size;
        m_buffer[m_used++] = '\n';
        return;
    }
    for (qsizetype at = 0; at < size;) {
        makeRoom(kStretch * kMostPerByte + kSimdBytes);
        const qsizetype end = std::min(size, at + kStretch);
        while (at < end) {
            if (at + kSimdBytes <= size && sixteenPlain(line.data() + at)) {
                std::memcpy(m_buffer.get() + m_used, line.data() + at, kSimdBytes);
                m_used += kSimdBytes;
                at += kSimdBytes;
            } else if (at + kSimdBytes > size && size >= kSimdBytes &&
                       sixteenPlain(line.data() + size - kSimdBytes)) {
                // The line's last few bytes, tested with the sixteen that end it.
                std::memcpy(m_buffer.get() + m_used, line.data() + at, size_t(size - at));
                m_used += size - at;
                at = size;
            } else {
                at += appendShown(line, at, encoding);
            }
        }
    }
    makeRoom(1);
    m_buffer[m_used++] = '\n';
}

// Appends the character at the given place as the listing shows it; returns how many bytes of
// the line it took. UTF-8 is valid here, so only its ASCII controls and its C1 controls (0xC2
// then 0x80 to 0x9F) are shown otherwise than as they stand; in Latin-1 every byte from 0x80 on
// is a character of its own.
qsizetype ByteListing::appendShown(std::u8string_view line, qsizetype at, ByteEncoding encoding)
{
    char* out = m_buffer.get() + m_used;
    const char8_t byte = line[size_t(at)];
    qsizetype taken = 1;
    if ((byte < 0x20 && byte != u8'\t') || byte == 0x7F) {
        // U+2400 + the control, U+2421 for DEL.
        *out++ = char(0xE2);
        *out++ = char(0x90);
        *out++ = char(byte == 0x7F ? 0xA1 : 0x80 + byte);
    } else if (byte < 0x80) {
        *out++ = char(byte);
    } else if (encoding == ByteEncoding::Latin1) {
        if (byte < 0xA0) {
            out = putReplacement(out);
        } else {
            *out++ = char(0xC0 | byte >> 6);
            *out++ = char(0x80 | (byte & 0x3F));
        }
    } else if (byte == 0xC2 && size_t(at) + 1 < line.size() && line[size_t(at) + 1] >= 0x80 &&
               line[size_t(at) + 1] <= 0x9F) {
        out = putReplacement(out);
        taken = 2;
    } else {
        *out++ = char(byte);
    }
    m_used = out - m_buffer.get();
    return taken;
}

} // namespace zorvane
