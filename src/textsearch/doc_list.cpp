#include "textsearch/doc_list.h"

#include "platform/binary_io.h"
#include "textsearch/list_merge_avx2.h"

#include <algorithm>
#include <numeric>

namespace tavu {

namespace {

// Beyond this ratio of lengths a merge gallops: it costs about
// short × log2(long / short) steps instead of short + long.
constexpr std::size_t gallopRatio = 32;

using Iter = DocList::const_iterator;

// The first element of [from, end) not below `value`: doubling steps from
// `from`, then a binary search inside the last step.
Iter gallop(Iter from, Iter end, std::int32_t value)
{
    std::size_t step = 1;
    Iter low = from;
    while (static_cast<std::size_t>(end - low) > step && low[step] < value) {
        low += step;
        step *= 2;
    }
    // Here low[step], when it exists, is not below `value`.
    Iter high = static_cast<std::size_t>(end - low) > step ? low + step : end;
    return std::lower_bound(low, high, value);
}

bool skewed(const DocList& shorter, const DocList& longer)
{
    return shorter.size() * gallopRatio < longer.size();
}

// Both merges run two passes at once, one from the front (smallest numbers
// first) and one from the back (largest first), each advancing by
// comparisons turned into 0 or 1, so the loop has no branch the data decides
// and its two dependency chains overlap. They meet in the middle; the front
// pass finishes what is left and the back part moves down to follow it.
template <bool unite>
DocList mergeFromBothEnds(const DocList& a, const DocList& b)
{
    // An intersection writes every number it looks at and keeps it only when
    // it matches: one spare slot keeps the two passes' stores apart.
    const std::size_t capacity = unite ? a.size() + b.size() : std::min(a.size(), b.size()) + 1;
    DocList out(capacity);
    const std::int32_t* pa = a.data();
    const std::int32_t* pb = b.data();
    std::int32_t* po = out.data();
    std::size_t i = 0, j = 0, k = 0;                          // front
    std::size_t ia = a.size(), jb = b.size(), kb = capacity;  // back, exclusive
    // While both lists keep two numbers between the passes, the front's
    // smallest and the back's largest are different numbers: m rounds are
    // safe without a check.
    for (std::size_t m; (m = std::min(ia - i, jb - j) / 2) > 0;) {
        for (; m > 0; --m) {
            std::int32_t x = pa[i], y = pb[j];
            po[k] = unite ? std::min(x, y) : x;
            k += unite || x == y;
            i += x <= y;
            j += y <= x;
            std::int32_t xb = pa[ia - 1], yb = pb[jb - 1];
            po[kb - 1] = unite ? std::max(xb, yb) : xb;
            kb -= unite || xb == yb;
            ia -= xb >= yb;
            jb -= yb >= xb;
        }
    }
    while (i < ia && j < jb) {
        std::int32_t x = pa[i], y = pb[j];
        po[k] = unite ? std::min(x, y) : x;
        k += unite || x == y;
        i += x <= y;
        j += y <= x;
    }
    if constexpr (unite) {
        po = std::copy(pa + i, pa + ia, po + k);
        k = static_cast<std::size_t>(std::copy(pb + j, pb + jb, po) - out.data());
    }
    std::size_t back = capacity - kb;
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(kb), out.end(),
              out.begin() + static_cast<std::ptrdiff_t>(k));
    out.resize(k + back);
    return out;
}

// a without b, one linear pass with no branch the data decides.
DocList subtractScalar(const DocList& a, const DocList& b)
{
    DocList out(a.size());
    std::size_t i = 0, j = 0, k = 0;
    while (i < a.size() && j < b.size()) {
        std::int32_t x = a[i], y = b[j];
        out[k] = x;
        k += x < y;
        i += x <= y;
        j += y <= x;
    }
    k = static_cast<std::size_t>(std::copy(a.begin() + static_cast<std::ptrdiff_t>(i), a.end(),
                                           out.begin() + static_cast<std::ptrdiff_t>(k)) -
                                 out.begin());
    out.resize(k);
    return out;
}

DocList intersectGallop(const DocList& shorter, const DocList& longer)
{
    DocList out;
    out.reserve(shorter.size());
    Iter at = longer.begin();
    for (std::int32_t x : shorter) {
        at = gallop(at, longer.end(), x);
        if (at == longer.end())
            break;
        if (*at == x)
            out.push_back(x);
    }
    return out;
}

DocList uniteGallop(const DocList& shorter, const DocList& longer)
{
    DocList out;
    out.reserve(shorter.size() + longer.size());
    Iter at = longer.begin();
    for (std::int32_t x : shorter) {
        Iter next = gallop(at, longer.end(), x);
        out.insert(out.end(), at, next);
        out.push_back(x);
        at = next != longer.end() && *next == x ? next + 1 : next;
    }
    out.insert(out.end(), at, longer.end());
    return out;
}

// a without b, for a much shorter than b: each number of a looked up in b.
DocList subtractFewGallop(const DocList& a, const DocList& b)
{
    DocList out;
    out.reserve(a.size());
    Iter at = b.begin();
    for (std::int32_t x : a) {
        at = gallop(at, b.end(), x);
        if (at == b.end() || *at != x)
            out.push_back(x);
    }
    return out;
}

// a without b, for b much shorter than a: the runs of a between b's numbers.
DocList subtractManyGallop(const DocList& a, const DocList& b)
{
    DocList out;
    out.reserve(a.size());
    Iter at = a.begin();
    for (std::int32_t y : b) {
        Iter next = gallop(at, a.end(), y);
        out.insert(out.end(), at, next);
        at = next != a.end() && *next == y ? next + 1 : next;
    }
    out.insert(out.end(), at, a.end());
    return out;
}

const bool haveAvx2 = avx2::available();

MergeKernel bestKernel() { return haveAvx2 ? MergeKernel::Avx2 : MergeKernel::Scalar; }

DocList avx2Merge(MergeOp op, const DocList& a, const DocList& b)
{
    // The kernels store whole vectors past their last number.
    const DocList& first = op == MergeOp::Intersect && b.size() < a.size() ? b : a;
    const DocList& second = &first == &a ? b : a;
    const std::size_t capacity =
        op == MergeOp::Unite ? a.size() + b.size() + 16 : first.size() + 8;
    DocList out(capacity);
    auto kernel = op == MergeOp::Intersect ? avx2::intersect
                  : op == MergeOp::Unite   ? avx2::unite
                                           : avx2::subtract;
    out.resize(kernel(first.data(), first.size(), second.data(), second.size(), out.data()));
    return out;
}

}  // namespace

bool kernelAvailable(MergeKernel kernel) { return kernel == MergeKernel::Scalar || haveAvx2; }

DocList linearMerge(MergeOp op, const DocList& a, const DocList& b, MergeKernel kernel)
{
    if (kernel == MergeKernel::Avx2 && haveAvx2)
        return avx2Merge(op, a, b);
    switch (op) {
    case MergeOp::Intersect:
        return mergeFromBothEnds<false>(a, b);
    case MergeOp::Unite:
        return mergeFromBothEnds<true>(a, b);
    case MergeOp::Subtract:
        return subtractScalar(a, b);
    }
    return {};
}

DocList intersectLists(const DocList& a, const DocList& b)
{
    const DocList& shorter = a.size() <= b.size() ? a : b;
    const DocList& longer = a.size() <= b.size() ? b : a;
    return skewed(shorter, longer) ? intersectGallop(shorter, longer)
                                   : linearMerge(MergeOp::Intersect, a, b, bestKernel());
}

DocList uniteLists(const DocList& a, const DocList& b)
{
    const DocList& shorter = a.size() <= b.size() ? a : b;
    const DocList& longer = a.size() <= b.size() ? b : a;
    return skewed(shorter, longer) ? uniteGallop(shorter, longer)
                                   : linearMerge(MergeOp::Unite, a, b, bestKernel());
}

DocList subtractLists(const DocList& a, const DocList& b)
{
    if (skewed(a, b))
        return subtractFewGallop(a, b);
    if (skewed(b, a))
        return subtractManyGallop(a, b);
    return linearMerge(MergeOp::Subtract, a, b, bestKernel());
}

DocList complementList(const DocList& list, std::int32_t total)
{
    DocList out;
    if (total <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(total));
    // Numbers out of 1..total or out of order (a damaged list) are passed
    // over, so the result is always ascending and inside the base.
    auto fill = [&out](std::int64_t first, std::int64_t last) {
        std::size_t old = out.size();
        out.resize(old + static_cast<std::size_t>(last - first + 1));
        std::iota(out.begin() + static_cast<std::ptrdiff_t>(old), out.end(),
                  static_cast<std::int32_t>(first));
    };
    std::int64_t next = 1;
    for (std::int32_t x : list) {
        if (x < next)
            continue;
        if (x > total)
            break;
        if (x > next)
            fill(next, x - 1);
        next = std::int64_t{x} + 1;
    }
    if (next <= total)
        fill(next, total);
    return out;
}

Written writeListFile(const std::filesystem::path& path, const DocList& list)
{
    BinaryWriter count;
    count.i32(static_cast<std::int32_t>(list.size()));
    WorkFileWriter file(path, WorkFileWriter::Mode::Replace);
    file.write(count.data());
    file.write(list);
    return file.close();
}

}  // namespace tavu
