#pragma once

#include <cstddef>
#include <type_traits>

// The engine, the file reading and the command-line report build without Qt, so that the report
// starts without loading it. They count in Qt's own signed size type, declared here as Qt declares
// it (a 64-bit integer on 64-bit platforms), so that their sizes and lists pass to and from the
// window's Qt containers as they are; should Qt's declaration ever differ, the two clash wherever
// both are seen and the build stops.
using qsizetype = std::conditional_t<sizeof(std::size_t) == 8, long long, int>;
