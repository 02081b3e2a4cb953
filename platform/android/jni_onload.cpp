// The game library's entry from the JVM: System.loadLibrary calls JNI_OnLoad once, before any
// other native code of the library runs. It keeps the JavaVM for the Java bridge and points the
// host bridge at the host activity's static methods.
#include <jni.h>

#include "app/java_host.h"
#include "platform/android/jni_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jni::setJavaVM(vm);
    // Nothing comes back from the host: whether the method was found and ran is not the game's
    // concern.
    host::setJavaCall([](const char* classPath, const char* method) { jni::callStaticVoid(classPath, method); });
    return jni::kVersion;
}
