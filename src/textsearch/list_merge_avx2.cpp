#include "textsearch/list_merge_avx2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>

#define TAVU_AVX2 __attribute__((target("avx2,popcnt")))

namespace tavu::avx2 {

namespace {

// For each 8-bit mask, the lanes whose bit is set, in order: a permutation
// that packs the kept numbers of a vector at its start.
constexpr auto packTable = [] {
    std::array<std::array<std::int32_t, 8>, 256> table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        int k = 0;
        for (int lane = 0; lane < 8; ++lane)
            if (mask >> lane & 1)
                table[mask][static_cast<std::size_t>(k++)] = lane;
    }
    return table;
}();

TAVU_AVX2 inline __m256i load(const std::int32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Stores the lanes of `v` that `mask` keeps, packed, at `out` (all eight
// lanes are written); returns how many were kept.
TAVU_AVX2 inline std::size_t pack(__m256i v, unsigned mask, std::int32_t* out)
{
    __m256i order = load(packTable[mask].data());
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(v, order));
    return static_cast<std::size_t>(std::popcount(mask));
}

// The lanes of `a` equal to some lane of `b`: `b` turned through all eight
// positions, four in each half and the halves swapped.
TAVU_AVX2 inline unsigned matches(__m256i a, __m256i b)
{
    __m256i s = _mm256_permute2x128_si256(b, b, 1);
    __m256i eq = _mm256_or_si256(_mm256_cmpeq_epi32(a, b), _mm256_cmpeq_epi32(a, s));
    __m256i b1 = _mm256_shuffle_epi32(b, _MM_SHUFFLE(0, 3, 2, 1));
    __m256i s1 = _mm256_shuffle_epi32(s, _MM_SHUFFLE(0, 3, 2, 1));
    eq = _mm256_or_si256(eq, _mm256_or_si256(_mm256_cmpeq_epi32(a, b1), _mm256_cmpeq_epi32(a, s1)));
    __m256i b2 = _mm256_shuffle_epi32(b, _MM_SHUFFLE(1, 0, 3, 2));
    __m256i s2 = _mm256_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2));
    eq = _mm256_or_si256(eq, _mm256_or_si256(_mm256_cmpeq_epi32(a, b2), _mm256_cmpeq_epi32(a, s2)));
    __m256i b3 = _mm256_shuffle_epi32(b, _MM_SHUFFLE(2, 1, 0, 3));
    __m256i s3 = _mm256_shuffle_epi32(s, _MM_SHUFFLE(2, 1, 0, 3));
    eq = _mm256_or_si256(eq, _mm256_or_si256(_mm256_cmpeq_epi32(a, b3), _mm256_cmpeq_epi32(a, s3)));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(eq)));
}

// Blocks of eight from each list, compared all against all. The block of a
// with the smaller (or equal) last number moves on, and so does b's; a block
// of a collects which of its numbers matched over every block of b it met,
// and on moving on keeps those (intersection) or the others (difference).
// No branch depends on the numbers. The rest is scalar, starting with the
// block of a the vector loop stopped in and what it had found there.
template <bool keepMatched>
TAVU_AVX2 std::size_t blockMerge(const std::int32_t* a, std::size_t na, const std::int32_t* b,
                                 std::size_t nb, std::int32_t* out)
{
    std::size_t i = 0, j = 0, k = 0;
    unsigned found = 0;
    if (na >= 8 && nb >= 8) {
        for (;;) {
            found |= matches(load(a + i), load(b + j));
            const std::int32_t lastA = a[i + 7], lastB = b[j + 7];
            const bool moveA = lastA <= lastB, moveB = lastB <= lastA;
            const unsigned kept = keepMatched ? found : ~found & 0xFFu;
            const std::size_t packed = pack(load(a + i), kept, out + k);
            k += moveA ? packed : 0;
            found = moveA ? 0 : found;
            i += moveA ? 8 : 0;
            j += moveB ? 8 : 0;
            if (i + 8 > na || j + 8 > nb)
                break;
        }
    }
    for (std::size_t start = i; i < na; ++i) {
        const std::int32_t x = a[i];
        while (j < nb && b[j] < x)
            ++j;
        const bool matched =
            (i - start < 8 && (found >> (i - start) & 1)) || (j < nb && b[j] == x);
        if (matched == keepMatched)
            out[k++] = x;
    }
    return k;
}

// A bitonic sequence of eight sorted in place: halves, then pairs, then neighbours.
TAVU_AVX2 inline __m256i sortBitonic(__m256i v)
{
    __m256i p = _mm256_permute2x128_si256(v, v, 1);
    v = _mm256_blend_epi32(_mm256_min_epi32(v, p), _mm256_max_epi32(v, p), 0xF0);
    p = _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
    v = _mm256_blend_epi32(_mm256_min_epi32(v, p), _mm256_max_epi32(v, p), 0xCC);
    p = _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm256_blend_epi32(_mm256_min_epi32(v, p), _mm256_max_epi32(v, p), 0xAA);
}

// Two sorted vectors into the eight smallest (`low`) and the eight largest
// (`high`), each sorted.
TAVU_AVX2 inline void mergeVectors(__m256i& low, __m256i& high)
{
    const __m256i reversed = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    __m256i b = _mm256_permutevar8x32_epi32(high, reversed);
    __m256i lo = _mm256_min_epi32(low, b), hi = _mm256_max_epi32(low, b);
    low = sortBitonic(lo);
    high = sortBitonic(hi);
}

// Writes the ascending `x` unless it repeats the number written last.
inline void putOnce(std::int32_t x, std::int32_t*& out, std::int32_t& last, bool& any)
{
    if (!any || x != last) {
        *out++ = x;
        last = x;
        any = true;
    }
}

}  // namespace

bool available()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

std::size_t intersect(const std::int32_t* a, std::size_t na, const std::int32_t* b,
                      std::size_t nb, std::int32_t* out)
{
    return blockMerge<true>(a, na, b, nb, out);
}

std::size_t subtract(const std::int32_t* a, std::size_t na, const std::int32_t* b, std::size_t nb,
                     std::int32_t* out)
{
    return blockMerge<false>(a, na, b, nb, out);
}

namespace {

// A merge of eight numbers a step: the eight held back and the next block of
// the list whose next number is smaller give the eight smallest of the two,
// which are never above a number not loaded yet, so they go out (each unless
// it equals the one before it: a number in both lists meets its twin next to
// it) and the eight largest are held for the next step. The held eight and
// the lists' rests are then merged one by one.
struct UnionRun {
    const std::int32_t *a, *aEnd, *b, *bEnd;
    std::int32_t* out;
    __m256i low, high;
    std::int32_t last = 0;
    bool any = false;

    // Whether there are blocks to merge at all.
    TAVU_AVX2 bool start()
    {
        if (aEnd - a < 8 || bEnd - b < 8)
            return false;
        low = load(a);
        high = load(b);
        a += 8;
        b += 8;
        mergeVectors(low, high);
        last = ~_mm256_cvtsi256_si32(low);  // differs from the first number
        any = true;
        return true;
    }

    // Writes the eight smallest; then whether another block was merged in.
    TAVU_AVX2 bool step()
    {
        const __m256i shiftUp = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
        __m256i before = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(low, shiftUp),
                                            _mm256_set1_epi32(last), 1);
        unsigned repeats = static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(low, before))));
        out += pack(low, ~repeats & 0xFFu, out);
        last = _mm256_extract_epi32(low, 7);
        if (aEnd - a < 8 || bEnd - b < 8)
            return false;
        const bool fromA = *a < *b;
        low = load(fromA ? a : b);
        a += fromA ? 8 : 0;
        b += fromA ? 0 : 8;
        mergeVectors(low, high);
        return true;
    }

    TAVU_AVX2 void finish()
    {
        alignas(32) std::int32_t held[8];
        const std::int32_t* h = held;
        const std::int32_t* hEnd = held;
        if (any) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(held), high);
            hEnd = held + 8;
        }
        while (h < hEnd || a < aEnd || b < bEnd) {
            // The smallest of the three heads.
            std::int32_t x = 0;
            int from = -1;
            if (h < hEnd)
                x = *h, from = 0;
            if (a < aEnd && (from < 0 || *a < x))
                x = *a, from = 1;
            if (b < bEnd && (from < 0 || *b < x))
                x = *b, from = 2;
            h += from == 0;
            a += from == 1;
            b += from == 2;
            putOnce(x, out, last, any);
        }
    }
};

}  // namespace

// The numbers below a's middle number and those from it on are united apart,
// in one loop: two chains of steps that do not wait for each other. The
// second writes past the most the first can write and is moved down after it.
TAVU_AVX2 std::size_t unite(const std::int32_t* a, std::size_t na, const std::int32_t* b,
                            std::size_t nb, std::int32_t* out)
{
    const std::size_t ia = na / 2;
    const std::size_t jb = na == 0 ? 0 : static_cast<std::size_t>(
                                             std::lower_bound(b, b + nb, a[ia]) - b);
    std::int32_t* const second = out + ia + jb + 8;
    UnionRun low{a, a + ia, b, b + jb, out, {}, {}};
    UnionRun high{a + ia, a + na, b + jb, b + nb, second, {}, {}};
    bool goLow = low.start(), goHigh = high.start();
    while (goLow && goHigh) {
        goLow = low.step();
        goHigh = high.step();
    }
    while (goLow)
        goLow = low.step();
    while (goHigh)
        goHigh = high.step();
    low.finish();
    high.finish();
    std::copy(second, high.out, low.out);
    return static_cast<std::size_t>(low.out - out) + static_cast<std::size_t>(high.out - second);
}

}  // namespace tavu::avx2

#else

namespace tavu::avx2 {

bool available() { return false; }
std::size_t intersect(const std::int32_t*, std::size_t, const std::int32_t*, std::size_t,
                      std::int32_t*)
{
    return 0;
}
std::size_t subtract(const std::int32_t*, std::size_t, const std::int32_t*, std::size_t,
                     std::int32_t*)
{
    return 0;
}
std::size_t unite(const std::int32_t*, std::size_t, const std::int32_t*, std::size_t,
                  std::int32_t*)
{
    return 0;
}

}  // namespace tavu::avx2

#endif
