#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace zorvane::test {

// Sets this process's file mode mask for the life of the object.
class ScopedUmask
{
  public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t m_old;
};

} // namespace zorvane::test
