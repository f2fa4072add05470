/*
 * Turns the record's flags into one root element whose data-facts attribute and child items are
 * built in the same loop, so the names and the empty spans agree in number and order.
 */
#include "modern/DocumentInfo.h"

#include "modern/ModernSnippet.h"

namespace caprello {

std::string GenerateModernDocumentInfo(const DocumentInfoSettings& settings, const SnippetEnv& env)
{
    // A list method outside 0 to 3 falls back to 0, the ordered list, which keeps the index into
    // kDocumentInfoElements in range.
    const int method = settings.listMethod >= 0 && settings.listMethod <= 3 ? settings.listMethod : 0;
    const std::string element(kDocumentInfoElements[method]);
    // Paired by index with kDocumentInfoFacts, so a change of order there needs the same change
    // here.
    const bool shown[] = {settings.lastModified != 0, settings.url != 0, settings.referrer != 0, settings.title != 0};
    std::string names;
    std::string items;
    for (std::size_t k = 0; k < kDocumentInfoFacts.size(); ++k) {
        if (!shown[k])
            continue;
        // With only url and title on, names ends as "url title".
        names += (names.empty() ? "" : " ") + std::string(kDocumentInfoFacts[k].name);
        const std::string fact = std::string(kDocumentInfoFacts[k].caption) + "<span></span>";
        if (method <= 1)
            items += "<li>" + fact + "</li>";
        else if (method == 2)
            items += fact + "<br />";
        else
            items += "<p>" + fact + "</p>";
    }
    // The line breaks' text begins with a blank, as the classic one does.
    std::string text = "<" + element + EffectAttributes(kDocumentInfoEffect, env.ids.next()) +
                       DataAttribute("facts", names) + ">" + (method == 2 ? " " : "") + items + "</" + element + ">";
    text += EffectScript(kDocumentInfoEffect, env);
    return WrapComponent("[Document Info]", text, env.oldEditor);
}

} // namespace caprello
