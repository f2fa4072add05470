#include "modern/ModernSnippet.h"

#include "services/Text.h"

namespace caprello {

namespace {

struct EffectCode {
    std::string_view effect;
    std::string_view code;
};

#include "EffectScripts.inc"

const EffectCode* ScriptOf(std::string_view effect)
{
    for (const EffectCode& script : kEffectScripts)
        if (script.effect == effect)
            return &script;
    return nullptr;
}

} // namespace

std::string EffectAttributes(std::string_view effect, std::string_view id)
{
    return std::string(kEffectAttribute) + std::string(effect) + "\" data-caprello-id=\"" + std::string(id) + "\"";
}

std::string DataAttribute(std::string_view name, std::string_view value)
{
    return " data-" + std::string(name) + "=\"" + MarkupAttributeText(value) + "\"";
}

std::string EffectScript(std::string_view effect, const SnippetEnv& env)
{
    const auto* script = ScriptOf(effect);
    if (!script || env.output == OutputForm::ModernShared)
        return {};
    std::string text;
    text += CR;
    text += "<script>//<![CDATA[";
    text += CR;
    text += "(() => {";
    text += CR;
    text += "'use strict';";
    text += CR;
    text += script->code;
    text += CR;
    text += "startEffects(document);";
    text += CR;
    text += "})();";
    text += CR;
    text += "//]]></script>";
    return text;
}

} // namespace caprello
