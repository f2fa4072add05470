/*
 * Turns the six browser rows into redirect settings and a snippet. The checks come first, and the
 * first that fails returns a refusal tied to a control, so the settings are filled only once all
 * six protocols are selected.
 */
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"

#include "generators/BrowserRedirect.h"
#include "modern/ModernSnippet.h"

namespace caprello {

std::string RowDestination(const UrlSelector& row)
{
    // Only the space character counts as blank: a box holding a tab goes on to composeUrl.
    if (row.box.text.find_first_not_of(' ') == std::string::npos)
        return std::string(kNoDestination);
    return FormModel::composeUrl(row);
}

Outcome BrowserRedirectForm::make(const SnippetEnv& env)
{
    // The whole word: whatever its settings, no browser of today is sent anywhere.
    if (IsModern(env))
        return Outcome::Refused(netscape2.box, std::string(kBrowserRedirectModernRefusal));
    const std::pair<const UrlSelector*, const char*> rows[] = {
        {&netscape2, "Netscape 2"},          {&netscape3, "Netscape 3"},          {&netscape4, "Netscape 4"},
        {&explorer3, "Internet Explorer 3"}, {&explorer4, "Internet Explorer 4"}, {&explorer5, "Internet Explorer 5"},
    };
    // Tested top to bottom, even for a row whose URL box is empty: with Netscape 3 and Internet
    // Explorer 4 both unset, the message names Netscape 3.
    for (auto [row, browser] : rows)
        if (row->list.currentText().empty())
            return Outcome::Refused(row->list, std::string("Please select a protocol for ") + browser);

    BrowserRedirectSettings settings;
    settings.ns2 = RowDestination(netscape2);
    settings.ns3 = RowDestination(netscape3);
    settings.ns4 = RowDestination(netscape4);
    settings.ie3 = RowDestination(explorer3);
    settings.ie4 = RowDestination(explorer4);
    settings.ie5 = RowDestination(explorer5);
    return {GenerateBrowserRedirect(settings, env), std::nullopt};
}

} // namespace caprello
