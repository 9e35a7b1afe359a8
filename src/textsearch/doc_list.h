#pragma once

#include "platform/work_file_writer.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavu {

// Ascending document numbers without repeats, counted from 1.
using DocList = std::vector<std::int32_t>;

// A list's count as the result files keep it.
inline std::int32_t countOf(const DocList& list) { return static_cast<std::int32_t>(list.size()); }

// One linear pass each, eight numbers a step where the processor has the
// vector instructions for it; where one list is much shorter than the other
// the merge gallops through the longer one.
DocList intersectLists(const DocList& a, const DocList& b);
DocList uniteLists(const DocList& a, const DocList& b);
// The numbers of `a` that are not in `b`.
DocList subtractLists(const DocList& a, const DocList& b);

enum class MergeOp { Intersect, Unite, Subtract };
// The forms of a linear merge; each gives the same numbers.
enum class MergeKernel { Scalar, Avx2 };
bool kernelAvailable(MergeKernel kernel);
// One linear pass of `kernel` whatever the sizes (so the forms can be compared).
DocList linearMerge(MergeOp op, const DocList& a, const DocList& b, MergeKernel kernel);
// Every document from 1 to `total` that is not in `list`.
DocList complementList(const DocList& list, std::int32_t total);

// A document-number list file (the count, then the numbers), written with one
// call for the numbers.
Written writeListFile(const std::filesystem::path& path, const DocList& list);

}  // namespace tavu
