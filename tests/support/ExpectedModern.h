#pragma once
// What the modern form's expected snippets share: the inline script of an effect, put
// together here from the effect scripts in modern/effects/ as the snippet must hold it (the
// lines of runtime.js and of the effect's file without blank lines and whole-line comments,
// joined by CR, in a function of its own between "<script>//<![CDATA[" and "//]]></script>").

#include <fstream>
#include <sstream>
#include <string>

namespace caprello::test {

inline std::string EffectLines(const std::string& file)
{
    std::ifstream in(std::string(CAPRELLO_SOURCE_DIR) + "/modern/effects/" + file);
    if (!in)
        throw std::runtime_error("cannot read modern/effects/" + file);
    std::string text, line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        text += line + "\r";
    }
    return text;
}

// The CR and the inline script that follow an effect's markup.
inline std::string InlineEffectScript(const std::string& effect)
{
    return "\r<script>//<![CDATA[\r(() => {\r'use strict';\r" + EffectLines("runtime.js") +
           EffectLines(effect + ".js") + "startEffects(document);\r})();\r//]]></script>";
}

} // namespace caprello::test
