/*
 * Supplies the attributes and scripts from which the modern snippets are put together. Scripts are
 * looked up by effect name in tables of EffectCode, and today's and the earlier ones pass through
 * the same ScriptElement, so they differ only in the code inside the frame.
 */
#include "modern/ModernSnippet.h"

#include "services/Text.h"

namespace caprello {

namespace {

struct EffectCode {
    std::string_view effect;
    std::string_view code;
};

#include "EffectScripts.inc"

// Gives a pointer into the table, to the first row with that name, or null when there is none.
const EffectCode* ScriptOf(std::string_view effect)
{
    for (const EffectCode& script : kEffectScripts)
        if (script.effect == effect)
            return &script;
    return nullptr;
}

// The script element around an effect's code.
std::string ScriptElement(std::string_view code)
{
    std::string text;
    text += CR;
    // The slashes make the CDATA marks comments to JavaScript, while an XML parser takes what lies
    // between them as plain characters, so the code may hold < and &.
    text += "<script>//<![CDATA[";
    text += CR;
    text += "(() => {";
    text += CR;
    // Must stay the function's first statement, or it no longer counts as a directive.
    text += "'use strict';";
    text += CR;
    text += code;
    text += CR;
    text += "startEffects(document);";
    text += CR;
    text += "})();";
    text += CR;
    text += "//]]></script>";
    return text;
}

} // namespace

std::string EffectAttributes(std::string_view effect, std::string_view id)
{
    // kEffectAttribute ends with its opening quote, so the name follows directly. Neither name nor
    // id is escaped here, so both must be plain.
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
    return ScriptElement(script->code);
}

std::vector<std::string> EarlierEffectScripts(std::string_view effect)
{
    std::vector<std::string> scripts;
    // Keeps the table's order, so newest first depends on how its rows are listed.
    for (const EffectCode& script : kEarlierEffectScripts)
        if (script.effect == effect)
            scripts.push_back(ScriptElement(script.code));
    return scripts;
}

} // namespace caprello
