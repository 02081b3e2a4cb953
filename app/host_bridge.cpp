#include "app/host_bridge.h"

#include "engine/engine.h"

namespace host {

void cacheInterstitial() { eng::Engine::get().recordHostCall("cacheInterstitial"); }
void showInterstitial() { eng::Engine::get().recordHostCall("showInterstitial"); }

}  // namespace host
