#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "compare/Sizes.h"

#include <bit>

// The C library's header is C: its _Bool is a GCC extension in C++, which clang lacks.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif

namespace zorvane {

#if defined(__x86_64__)
// True when the processor has AVX2 and BMI2, for the loops that have a wider form; asked once.
// The C library's own record of the processor's features is read where it has one: the
// compiler's check would add a probe of the processor at every start, which costs a trap to the
// host on a virtual machine.
inline bool hasAvx2()
{
#if defined(CPU_FEATURE_ACTIVE)
    static const bool has = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI2);
#else
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
#endif
    return has;
}
#endif

#if defined(__SSE2__)
// One 16-byte register of code units, for the searches that test many places at once: eight
// UTF-16 units or sixteen bytes.
template <typename Unit> struct SimdUnits;

// What both widths share: how many units a register holds, and loading them.
template <typename Unit> struct SimdRegister
{
    static constexpr qsizetype kCount = 16 / sizeof(Unit);
    static __m128i load(const Unit* units)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    }
};

template <> struct SimdUnits<char16_t> : SimdRegister<char16_t>
{
    static __m128i splat(char16_t unit) { return _mm_set1_epi16(short(unit)); }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
    // One bit for each unit whose lane is set, in order.
    static unsigned places(__m128i lanes)
    {
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
    }
};

template <> struct SimdUnits<char8_t> : SimdRegister<char8_t>
{
    static __m128i splat(char8_t unit) { return _mm_set1_epi8(char(unit)); }
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
    static unsigned places(__m128i lanes) { return unsigned(_mm_movemask_epi8(lanes)); }
};
#endif

// The length of the common beginning of a and b, up to count units. Sixteen bytes are compared
// at a time: a unit is equal when all its bytes are.
template <typename Unit>
inline qsizetype commonLength(const Unit* a, const Unit* b, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    using Register = SimdRegister<Unit>;
    for (; i + Register::kCount <= count; i += Register::kCount) {
        const __m128i x = Register::load(a + i);
        const __m128i y = Register::load(b + i);
        const auto equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        if (equal != 0xFFFF)
            return i + std::countr_one(equal) / qsizetype(sizeof(Unit));
    }
#endif
    while (i < count && a[i] == b[i])
        ++i;
    return i;
}

} // namespace zorvane
