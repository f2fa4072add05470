/*
 * Ends the process, skipping destructors and atexit handlers.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace caprello {

void ImmediateEnd::end()
{
    // Flushing comes first because _Exit may drop buffered output.
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace caprello
