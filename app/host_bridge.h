// The two calls the game makes into the host activity: prepare an interstitial, and show one.
// Nothing comes back. Without a host (the desktop) each call is only recorded.
#pragma once

namespace host {

void cacheInterstitial();
void showInterstitial();

}  // namespace host
