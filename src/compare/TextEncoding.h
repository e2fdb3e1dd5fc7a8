#pragma once

namespace zorvane {

// How a file's bytes were decoded when the program read it: a byte-order mark selects UTF-8 with
// a mark or UTF-16 of either byte order; otherwise valid UTF-8, else Latin-1.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 };

} // namespace zorvane
