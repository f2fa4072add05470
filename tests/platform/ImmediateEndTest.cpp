#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace caprello {
namespace {

TEST(ImmediateEnd, FlushesEveryStreamAndExitsWithZero)
{
    EXPECT_EXIT(
        {
            // A fully buffered stream on standard error: only a flush brings the text out.
            std::FILE* stream = fdopen(dup(STDERR_FILENO), "w");
            std::setvbuf(stream, nullptr, _IOFBF, 4096);
            std::fputs("buffered text", stream);
            ImmediateEnd().end();
        },
        testing::ExitedWithCode(0), "buffered text");
}

} // namespace
} // namespace caprello
