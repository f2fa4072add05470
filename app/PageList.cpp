#include "app/PageList.h"

#include <algorithm>
#include <string_view>

#include "app/Caprello.h"

namespace caprello {

namespace {

// Calls pair(title, url) for each pair of line-feed-terminated fields, in order. A field cut
// off by the end of the reply ends there; a missing URL is empty.
template <typename Pair>
void ForEachPair(std::string_view reply, Pair pair)
{
    std::size_t p = 0;
    auto field = [&] {
        std::size_t end = reply.find('\n', p);
        if (end == std::string_view::npos)
            end = reply.size();
        const std::string_view text = reply.substr(p, end - p);
        p = end < reply.size() ? end + 1 : end;
        return text;
    };
    while (p < reply.size()) {
        const std::string_view title = field();
        if (!pair(title, field()))
            return;
    }
}

// True when the reply parses to exactly these arrays; nothing is copied to find out.
bool ParsesTo(const std::string& reply, const std::vector<std::string>& titles, const std::vector<std::string>& urls)
{
    std::size_t i = 0;
    bool same = true;
    ForEachPair(reply, [&](std::string_view title, std::string_view url) {
        same = i < titles.size() && titles[i] == title && urls[i] == url;
        ++i;
        return same;
    });
    return same && i == titles.size();
}

} // namespace

PageList ParsePageList(const std::string& reply)
{
    PageList list;
    const std::size_t pairs = (std::count(reply.begin(), reply.end(), '\n') + 2) / 2;
    list.titles.reserve(pairs);
    list.urls.reserve(pairs);
    ForEachPair(reply, [&](std::string_view title, std::string_view url) {
        list.titles.emplace_back(title);
        list.urls.emplace_back(url);
        return true;
    });
    return list;
}

bool LoadPageList(Session& session)
{
    ModuleState& state = session.state;
    std::optional<std::string> reply;
    if (state.g_explorer)
        reply = CallHost(session, *state.g_explorer, "vtiGetPageList", {0});
    // What the explorer has to say besides the list (pages it left out), told once with the
    // list it goes with: before a new list is taken, or before the web is found empty.
    const std::string notice = reply ? state.g_explorer->notice() : std::string();
    if (!reply || reply->empty()) {
        if (!notice.empty())
            session.desktop.show(notice, kApplicationTitle);
        session.desktop.show("No FrontPage web is currently open.", kApplicationTitle);
        return false;
    }
    // Browse Web loads the list twice in a row (the button, then the dialog): a reply that
    // gives the arrays already held is not parsed again. Otherwise the old arrays go first,
    // so that a long list is never held twice.
    if (ParsesTo(*reply, state.g_pageTitles, state.g_pageUrls))
        return true;
    if (!notice.empty())
        session.desktop.show(notice, kApplicationTitle);
    state.g_pageTitles = {};
    state.g_pageUrls = {};
    PageList list = ParsePageList(*reply);
    state.g_pageTitles = std::move(list.titles);
    state.g_pageUrls = std::move(list.urls);
    return true;
}

void OpenBrowseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver)
{
    ModuleState& state = session.state;
    state.g_explorer = session.automation.create("FrontPage.Explorer");
    if (!LoadPageList(session))
        return;
    state.g_browseTarget = target;
    session.desktop.showBrowseWeb(session, receiver);
}

} // namespace caprello
