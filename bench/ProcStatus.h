#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status in kB, such as "VmRSS" or "VmHWM"; -1 when it is missing.
inline long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}
