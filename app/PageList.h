#pragma once
// The open web's page list and the Browse Web buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "services/Session.h"

namespace caprello {

struct PageList {
    std::vector<std::string> titles; // shown in the Browse Web list
    std::vector<std::string> urls;   // written into URL fields
};

// Splits a page list reply into pairs of line-feed-terminated fields. A field cut off by the
// end of the reply ends there; a missing URL stays empty.
PageList ParsePageList(const std::string& reply);

// Asks g_explorer for the page list into g_pageTitles and g_pageUrls. False, after the
// message "No FrontPage web is currently open.", when no web is open (or no explorer).
// The explorer's notice (pages it left out) is shown when the list it comes with is new.
bool LoadPageList(Session& session);

// The common body of every Browse Web button: connects to the explorer, loads the page list
// and shows the Browse Web dialog for the target. Nothing is shown when no web is open.
void OpenBrowseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver);

} // namespace caprello
