/*
 * Wraps a one-statement script that writes document.lastModified, passing the old editor flag
 * straight on to WrapComponent.
 */
#include "generators/LastModified.h"

#include "services/Snippet.h"

namespace caprello {

std::string GenerateLastModified(bool oldEditor)
{
    std::string text = ScriptHead() + "document.write(document.lastModified);\r" + ScriptTail();
    return WrapComponent("[Last Modified]", text, oldEditor);
}

} // namespace caprello
