/*
 * Collects text as UTF-8 in a string or in a buffer bound for a file descriptor. UTF-16 input may
 * leave a high surrogate pending, which the next write or flush settles before adding its own
 * text, so order is kept. After a write error the loop in writeOut no longer runs, and buffered
 * text is dropped.
 */
#include "compare/OutputStream.h"

#include "compare/Utf8.h"

#include <cerrno>
#include <string>
#include <utility>

#include <unistd.h>

namespace zorvane {

namespace {

// What is buffered before it is written out.
constexpr size_t kBufferSize = size_t(1) << 16;

} // namespace

OutputStream::OutputStream(int fd) : m_fd(fd)
{
    m_buffer.reserve(kBufferSize);
}

// The string must outlive the stream, whose destructor may still append a pending surrogate to it.
OutputStream::OutputStream(std::string& text) : m_text(&text) {}

OutputStream::~OutputStream()
{
    // An error met here can no longer be asked for; call flush() before errorNumber() to learn of
    // it.
    flush();
}

OutputStream& OutputStream::operator<<(std::string_view bytes)
{
    endPendingSurrogate();
    if (m_text != nullptr) {
        m_text->append(bytes);
    } else if (m_buffer.size() + bytes.size() <= kBufferSize) {
        m_buffer.append(bytes);
    } else {
        // Large writes go out as they are, after what is buffered.
        writeBuffered();
        writeOut(bytes.data(), bytes.size());
    }
    return *this;
}

OutputStream& OutputStream::operator<<(long long number)
{
    return *this << std::string_view(std::to_string(number));
}

void OutputStream::writeUnits(std::u16string_view units)
{
    if (units.empty())
        return;
    std::string& out = appendTo();
    if (m_pendingHigh != 0) {
        // A pending D83D followed by DE00 is converted as one pair, U+1F600; followed by anything
        // else, it is converted alone and the new unit stays in units.
        const char16_t pair[2] = {std::exchange(m_pendingHigh, char16_t(0)), units.front()};
        const bool paired = isLowSurrogate(units.front());
        appendUnitsAsUtf8(out, std::u16string_view(pair, paired ? 2 : 1));
        if (paired)
            units.remove_prefix(1);
    }
    if (!units.empty() && isHighSurrogate(units.back())) {
        m_pendingHigh = units.back();
        units.remove_suffix(1);
    }
    appendUnitsAsUtf8(out, units);
    if (m_text == nullptr && m_buffer.size() >= kBufferSize)
        writeBuffered();
}

void OutputStream::endPendingSurrogate()
{
    if (m_pendingHigh == 0)
        return;
    const char16_t high = std::exchange(m_pendingHigh, char16_t(0));
    appendUnitsAsUtf8(appendTo(), std::u16string_view(&high, 1));
}

void OutputStream::flush()
{
    endPendingSurrogate();
    writeBuffered();
}

void OutputStream::writeBuffered()
{
    if (m_buffer.empty())
        return;
    writeOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void OutputStream::writeOut(const char* data, size_t size)
{
    while (size > 0 && m_error == 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            // An interrupted write is tried again; any other error ends the loop through m_error.
            if (errno != EINTR)
                m_error = errno;
            continue;
        }
        data += written;
        size -= size_t(written);
    }
}

} // namespace zorvane
