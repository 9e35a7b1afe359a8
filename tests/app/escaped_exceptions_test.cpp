#include "app/escaped_exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

namespace tavu {
namespace {

TEST(EscapedExceptionsTest, WhatEscapesAProgramIsToldAndEndsItWithOne)
{
    struct Case {
        std::function<int()> run;
        int status;
        const char* told;
    };
    const Case cases[] = {
        {[]() -> int { throw std::runtime_error("tabelas.inf ilegivel"); }, 1,
         "tavu-cli: stopped by an error: tabelas.inf ilegivel\n"},
        {[]() -> int { throw std::bad_alloc(); }, 1, "tavu-cli: stopped by an error: std::bad_alloc\n"},
        {[]() -> int { throw 7; }, 1,
         "tavu-cli: stopped by an error: an exception of no standard type\n"},
        {[] { return 2; }, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        std::ostringstream err;
        EXPECT_EQ(runCatchingEscapes("tavu-cli", err, c.run), c.status);
        EXPECT_EQ(err.str(), c.told);
    }
}

}  // namespace
}  // namespace tavu
