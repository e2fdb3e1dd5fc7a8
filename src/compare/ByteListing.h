#pragma once

#include "compare/OutputStream.h"
#include "compare/TextFileBytes.h"

#include <memory>
#include <string_view>

namespace zorvane {

// The text report's listing of lines of texts compared as bytes, written as UTF-8 straight from
// the bytes: each line's number right-aligned in seven columns, two spaces, the line with its
// controls shown as their Unicode pictures (C1 controls as the replacement character), and a line
// break. Lines are put together in a buffer of 64 KiB written a buffer at a time; a long line is
// never copied whole.
//
// A listing may also lay lines out into a buffer of its own, which grows as it must, to be written
// later (see writeTo): so that lines can be laid out on another thread.
class ByteListing
{
  public:
    explicit ByteListing(OutputStream& out);
    // A listing into its own buffer, with room for about this many bytes to begin with.
    explicit ByteListing(qsizetype room);
    ~ByteListing();
    ByteListing(const ByteListing&) = delete;
    ByteListing& operator=(const ByteListing&) = delete;

    // Lists one line of a text in the given encoding (not Wide).
    void list(qsizetype number, std::u8string_view line, ByteEncoding encoding);
    // Writes what is buffered, before anything else is written to the stream.
    void flush();
    // Writes what it holds to the stream, and empties it (for a listing into its own buffer).
    void writeTo(OutputStream& out);

  private:
    void makeRoom(qsizetype bytes);
    qsizetype appendShown(std::u8string_view line, qsizetype at, ByteEncoding encoding);

    OutputStream* m_out; // none for a listing into its own buffer
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_size;
    qsizetype m_used = 0;
};

// Writes a line number as the report lists it (right-aligned in seven columns, then two spaces)
// at out, which must have room for 22 characters; returns how many it wrote.
template <typename Char> int writeLineNumber(qsizetype number, Char* out)
{
    Char digits[20];
    int count = 0;
    for (qsizetype n = number; count == 0 || n > 0; n /= 10)
        digits[count++] = Char('0' + n % 10);
    int used = 0;
    for (int pad = count; pad < 7; ++pad)
        out[used++] = Char(' ');
    while (count > 0)
        out[used++] = digits[--count];
    out[used++] = Char(' ');
    out[used++] = Char(' ');
    return used;
}

} // namespace zorvane
