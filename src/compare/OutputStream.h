#pragma once

#include "compare/Sizes.h"

#include <memory>
#include <string>
#include <string_view>

namespace zorvane {

// A buffered stream of UTF-8 text, written to a file descriptor (the report's standard output and
// error) or appended to a string (for tests). The first write that fails is remembered and every
// later write skipped, so that a full disk ends the report as trouble, not as a result.
class OutputStream
{
  public:
    explicit OutputStream(int fd);
    explicit OutputStream(std::string& text);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    OutputStream& operator<<(std::string_view bytes);
    OutputStream& operator<<(const char* bytes) { return *this << std::string_view(bytes); }
    OutputStream& operator<<(char byte) { return *this << std::string_view(&byte, 1); }
    OutputStream& operator<<(long long number);
    OutputStream& operator<<(int number) { return *this << (long long)number; }
    // UTF-16 text as UTF-8. A surrogate pair split between two calls is still one character; an
    // unpaired surrogate, which UTF-8 cannot carry, shows as U+FFFD.
    void writeUnits(std::u16string_view units);
    void flush();

    // The errno of the first write that failed, or 0.
    int errorNumber() const { return m_error; }

  private:
    // Where text is put together: the string, or the buffer for the file descriptor.
    std::string& appendTo() { return m_text != nullptr ? *m_text : m_buffer; }
    void writeBuffered();
    void writeOut(const char* data, size_t size);
    // An unpaired high surrogate held back, shown as U+FFFD before anything else is written.
    void endPendingSurrogate();

    int m_fd = -1;
    std::string* m_text = nullptr;
    std::string m_buffer;
    char16_t m_pendingHigh = 0; // a high surrogate whose partner may come with the next units
    int m_error = 0;
};

} // namespace zorvane
