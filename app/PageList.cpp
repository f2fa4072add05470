#include "app/PageList.h"

#include "app/Caprello.h"

namespace caprello {

PageList ParsePageList(const std::string& reply)
{
    PageList list;
    std::size_t p = 0;
    auto field = [&] {
        std::size_t end = reply.find('\n', p);
        if (end == std::string::npos)
            end = reply.size();
        std::string text = reply.substr(p, end - p);
        p = end < reply.size() ? end + 1 : end;
        return text;
    };
    while (p < reply.size()) {
        list.titles.push_back(field());
        list.urls.push_back(field());
    }
    return list;
}

bool LoadPageList(Session& session)
{
    ModuleState& state = session.state;
    std::optional<std::string> reply;
    if (state.g_explorer)
        reply = CallHost(session, *state.g_explorer, "vtiGetPageList", {0});
    if (!reply || reply->empty()) {
        session.desktop.show("No FrontPage web is currently open.", kApplicationTitle);
        return false;
    }
    PageList list = ParsePageList(*reply);
    state.g_pageTitles = std::move(list.titles);
    state.g_pageUrls = std::move(list.urls);
    return true;
}

const BrowseTarget* FindBrowseTarget(std::int16_t target)
{
    static constexpr BrowseTarget kTargets[kBrowseTargetCount] = {
        {"frmDetectJScript", "txtURL", "cmbProtocol"},
        {"frmFloatingWindow", "txtURL", "cmbProtocol"},
        {"frmFloatingWindow", "txtImageURL", "cmbProtocolImage"},
        {"frmDetectBrowser", "txtURLN2", "cmbProtocolN2"},
        {"frmDetectBrowser", "txtURLN3", "cmbProtocolN3"},
        {"frmDetectBrowser", "txtURLN4", "cmbProtocolN4"},
        {"frmDetectBrowser", "txtURLI3", "cmbProtocolI3"},
        {"frmDetectBrowser", "txtURLI4", "cmbProtocolI4"},
        {"frmGoBackForward", "txtImageURLBack", "cmbProtocolBack"},
        {"frmGoBackForward", "txtImageURLForward", "cmbProtocolForward"},
        {"frmJumpListAdd", "txtURL", "cmbProtocol"},
        {"frmJumpList", "txtImageURL", "cmbProtocolImage"},
        {"frmDetectBrowser", "txtURLI5", "cmbProtocolI5"},
    };
    if (target < 0 || target >= kBrowseTargetCount)
        return nullptr;
    return &kTargets[target];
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
