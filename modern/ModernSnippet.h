#pragma once
// What every snippet of the modern form shares: the effect element's attributes, the inline
// script and the shared script's name. A modern snippet is markup whose root element names
// its effect (data-caprello) and its id (data-caprello-id) and carries the settings the
// effect's script reads; then, unless the page loads the shared script, that script inline.
// It is valid HTML5 and well-formed XML, writes no global name, needs no inline handler and
// no string run as code, and works when inserted after the page has loaded.

#include <string>
#include <string_view>
#include <vector>

#include "services/Snippet.h"

namespace caprello {

// The attribute that names an effect, as it opens every modern snippet's root element.
inline constexpr std::string_view kEffectAttribute = " data-caprello=\"";

// ` data-caprello="EFFECT" data-caprello-id="ID"`: the root element's first attributes.
std::string EffectAttributes(std::string_view effect, std::string_view id);

// ` data-NAME="VALUE"`, the value escaped for a quoted attribute (& < > " as references).
std::string DataAttribute(std::string_view name, std::string_view value);

// The effect's inline script, after a CR: "<script>//<![CDATA[", the effect's code in a
// function of its own, "//]]></script>". Empty for the shared-script form, and for an effect
// that needs no script.
std::string EffectScript(std::string_view effect, const SnippetEnv& env);

// The inline scripts that earlier versions wrote for the effect where they differ from
// today's (EffectScript's, with the script inline), newest first: a snippet holding one of
// them in place of today's is that version's, and reads back as such.
std::vector<std::string> EarlierEffectScripts(std::string_view effect);

// Whether the snippet is written in the modern form.
inline bool IsModern(const SnippetEnv& env)
{
    return env.output != OutputForm::Classic;
}

} // namespace caprello
