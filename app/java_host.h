// The seam between the host bridge and a Java host. A platform that runs the game inside a JVM
// (Android, the host bridge's JVM tests) installs the function that calls a static "()V" method
// of a Java class; without one the host calls are only recorded.
#pragma once

namespace host {

using JavaCall = void (*)(const char* classPath, const char* method);

// nullptr takes the game back to having no host.
void setJavaCall(JavaCall call);

}  // namespace host
