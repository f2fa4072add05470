/*
 * Writes an empty span for the script to fill, then that script; no settings come in, so the
 * environment alone decides the output.
 */
#include "modern/LastModified.h"

#include "modern/ModernSnippet.h"

namespace caprello {

std::string GenerateModernLastModified(const SnippetEnv& env)
{
    std::string text = "<span" + EffectAttributes(kLastModifiedEffect, env.ids.next()) + "></span>";
    text += EffectScript(kLastModifiedEffect, env);
    return WrapComponent("[Last Modified]", text, env.oldEditor);
}

} // namespace caprello
