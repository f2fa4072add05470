/*
 * Turns the four check rows into flags and the option buttons into a list number, then generates
 * the snippet from that record. With no row checked it refuses before looking at the list type.
 */
#include "wizards/DocumentInfo/DocumentInfoForm.h"

#include "generators/DocumentInfo.h"
#include "modern/DocumentInfo.h"
#include "modern/ModernSnippet.h"

namespace caprello {

Outcome DocumentInfoForm::make(const SnippetEnv& env)
{
    DocumentInfoSettings settings;
    // Rows are read by position, so these indexes must match the order in which the form adds
    // them. With Document URL and Document Title checked, the four flags are 0, 1, 0, 1.
    settings.lastModified = InfoList.rowChecked[0] ? 1 : 0;
    settings.url = InfoList.rowChecked[1] ? 1 : 0;
    settings.referrer = InfoList.rowChecked[2] ? 1 : 0;
    settings.title = InfoList.rowChecked[3] ? 1 : 0;
    if (!settings.lastModified && !settings.url && !settings.referrer && !settings.title)
        return Outcome::Refused(InfoList, "Please select one or more information items",
                                "Document Information - Caprello");

    // In this order of tests; "Unordered List" is what remains.
    if (optBRSep.checked)
        settings.listMethod = 2;
    else if (optOrderedList.checked)
        settings.listMethod = 0;
    else if (optPSep.checked)
        settings.listMethod = 3;
    else
        settings.listMethod = 1;
    return {IsModern(env) ? GenerateModernDocumentInfo(settings, env) : GenerateDocumentInfo(settings, env),
            std::nullopt};
}

} // namespace caprello
