#include "platform/android/jni_bridge.h"

#include <atomic>

namespace jni {

namespace {

std::atomic<JavaVM*> theVM{nullptr};

// Detaches, when its thread ends, a thread that env() attached: a thread must not end attached
// (Android aborts the process, and the JVM keeps the dead thread alive as a Java thread).
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// OpenJDK's jni.h declares the environment out-parameter as void**, Android's as JNIEnv**.
template <class VM>
jint attachCurrentThread(VM* vm, JNIEnv** env) {
    if constexpr (requires { vm->AttachCurrentThread(env, nullptr); }) return vm->AttachCurrentThread(env, nullptr);
    else return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

}  // namespace

void setJavaVM(JavaVM* vm) { theVM = vm; }
JavaVM* javaVM() { return theVM; }

JNIEnv* env() {
    JavaVM* vm = theVM;
    if (!vm) return nullptr;
    void* found = nullptr;
    switch (vm->GetEnv(&found, kVersion)) {
    case JNI_OK: return static_cast<JNIEnv*>(found);
    case JNI_EDETACHED: {
        JNIEnv* attached = nullptr;
        if (attachCurrentThread(vm, &attached) != JNI_OK) return nullptr;
        attachment.vm = vm;
        return attached;
    }
    default:  // JNI_EVERSION
        return nullptr;
    }
}

std::optional<StaticMethod> findStaticMethod(const char* classPath, const char* name, const char* signature) {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        e->ExceptionClear();  // NoClassDefFoundError or ClassNotFoundException
        return std::nullopt;
    }
    jmethodID id = e->GetStaticMethodID(cls, name, signature);
    if (!id) {
        // NoSuchMethodError, or the class's static initialiser failed: looking up a static
        // method initialises the class.
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return std::nullopt;
    }
    return StaticMethod{e, cls, id};
}

bool callStaticVoid(const char* classPath, const char* name) {
    const std::optional<StaticMethod> m = findStaticMethod(classPath, name, "()V");
    if (!m) return false;
    m->env->CallStaticVoidMethod(m->cls, m->id);
    if (m->env->ExceptionCheck()) m->env->ExceptionClear();
    m->env->DeleteLocalRef(m->cls);
    return true;
}

}  // namespace jni
