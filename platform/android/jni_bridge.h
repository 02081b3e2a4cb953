// The engine's Java bridge: keeps the JavaVM the platform hands over, gives each thread its Java
// environment and looks up and calls static methods. Thin over JNI; a failure leaves no pending
// Java exception behind, since one would break the next JNI call.
#pragma once

#include <optional>

#include <jni.h>

namespace jni {

// The JNI version the bridge asks of the JVM, and the one JNI_OnLoad reports.
constexpr jint kVersion = JNI_VERSION_1_6;

// nullptr: no JVM, every lookup fails.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment. A thread the JVM does not know yet is attached on first use
// and detached again when it ends. nullptr without a JVM or when the thread cannot be attached.
// On Android a thread attached here finds only the system's classes through FindClass; the
// game's calls come from the engine's main thread, which the JVM started.
JNIEnv* env();

// A static method found by class path ("com/example/Host"), name and signature. `cls` is a local
// reference that the caller releases with env->DeleteLocalRef.
struct StaticMethod {
    JNIEnv* env;
    jclass cls;
    jmethodID id;
};

// Empty without a JVM, when the class or the method is missing, or when the class cannot be
// initialised; the Java exception the failed lookup raised is cleared.
std::optional<StaticMethod> findStaticMethod(const char* classPath, const char* name, const char* signature);

// Looks up the static "()V" method, calls it with no arguments and releases the class reference.
// False when the lookup failed. An exception the method throws is cleared: it is the Java side's
// business, and left pending it would break the next JNI call.
bool callStaticVoid(const char* classPath, const char* name);

}  // namespace jni
