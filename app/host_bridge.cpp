#include "app/host_bridge.h"

#include "app/java_host.h"
#include "engine/engine.h"

namespace host {

namespace {

// The host activity: both methods the game calls are static on it.
constexpr const char* kHostClass = "com/Pebblyn/Orvikit/AppActivity";

JavaCall javaCall = nullptr;

// Every call is recorded, host or not, so that a test or the driver can see it.
void call(const char* method) {
    eng::Engine::get().recordHostCall(method);
    if (javaCall) javaCall(kHostClass, method);
}

}  // namespace

void setJavaCall(JavaCall call) { javaCall = call; }

void cacheInterstitial() { call("cacheInterstitial"); }
void showInterstitial() { call("showInterstitial"); }

}  // namespace host
