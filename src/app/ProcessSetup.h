#pragma once

namespace zorvane {

// Process-wide set-up, which only a program's main (or a benchmark's) makes: the libraries
// install no signal handler and change no allocator setting of their own.

// Sets up a process that reads two files, compares them once and ends (the report), before it
// allocates or starts threads: large files are mapped (see guardMappedFiles), and malloc's heap
// keeps what it grows, on transparent huge pages (a window, which lives long, would hold on to its
// peak that way).
void setUpReportProcess();

// Installs the SIGBUS handler that lets the engine map large files: should another program cut a
// mapped file short, the lost pages then read as zeros and the file says it was cut short,
// instead of the read ending the program. Any other SIGBUS goes to the action in place before.
// Without it the engine reads files instead of mapping them.
void guardMappedFiles();

} // namespace zorvane
