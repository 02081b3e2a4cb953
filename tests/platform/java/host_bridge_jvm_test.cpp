// The host bridge in a real JVM: an embedded JVM, started once for the whole binary, runs the
// stand-in host activity that the test build compiles, which counts the calls it receives. The
// JVM checks every JNI call (-Xcheck:jni); a warning it prints fails the case it appears in.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/host_bridge.h"
#include "app/java_host.h"
#include "engine/fake_assets.h"
#include "platform/android/jni_bridge.h"

namespace {

constexpr const char* kHostClass = "com/Pebblyn/Orvikit/AppActivity";

JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;  // the test thread's, which created the JVM

// What the JVM prints on its console: its JNI checks report through it.
std::mutex jvmOutputMutex;
std::string jvmOutput;

jint JNICALL collectJvmOutput(FILE* stream, const char* format, va_list args) {
    va_list forStream;
    va_copy(forStream, args);
    char line[4096];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    {
        std::lock_guard lock(jvmOutputMutex);
        jvmOutput += line;
    }
    std::vfprintf(stream, format, forStream);
    va_end(forStream);
    return n;
}

std::string takeJvmOutput() {
    std::lock_guard lock(jvmOutputMutex);
    std::string out;
    out.swap(jvmOutput);
    return out;
}

class Jvm : public testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + ORVIKIT_JAVA_CLASSES;
        std::string checkJni = "-Xcheck:jni";
        std::string hook = "vfprintf";
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {checkJni.data(), nullptr},
                                  {hook.data(), reinterpret_cast<void*>(&collectJvmOutput)}};
        JavaVMInitArgs args{jni::kVersion, 3, options, JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args), JNI_OK);
        // The platform's entry: on Android the JVM calls it when it loads the game's library.
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), jni::kVersion);
        ASSERT_EQ(jni::javaVM(), vm);
    }
    // Stops the JVM's own threads before the process ends, rather than racing its exit. After a
    // failure the JVM may still count a thread that ended attached, and would wait for it forever.
    void TearDown() override {
        if (!vm || testing::UnitTest::GetInstance()->Failed()) return;
        host::setJavaCall(nullptr);
        jni::setJavaVM(nullptr);
        EXPECT_EQ(vm->DestroyJavaVM(), JNI_OK);
        vm = nullptr;
    }
};

const testing::Environment* const jvm = testing::AddGlobalTestEnvironment(new Jvm);

class HostBridgeJvm : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(vm, nullptr) << "no JVM";
        setStaticInt("cacheInterstitialCalls", 0);
        setStaticInt("showInterstitialCalls", 0);
        setThrows(false);
        takeJvmOutput();
    }
    void TearDown() override {
        if (!vm) return;
        EXPECT_FALSE(mainEnv->ExceptionCheck());
        EXPECT_EQ(takeJvmOutput().find("WARNING"), std::string::npos) << "the JVM's JNI checks complained";
    }

    // The stand-in's static fields, straight through JNI.
    static jint staticInt(const char* field) {
        jclass cls = mainEnv->FindClass(kHostClass);
        const jint value = mainEnv->GetStaticIntField(cls, mainEnv->GetStaticFieldID(cls, field, "I"));
        mainEnv->DeleteLocalRef(cls);
        return value;
    }
    static void setStaticInt(const char* field, jint value) {
        jclass cls = mainEnv->FindClass(kHostClass);
        mainEnv->SetStaticIntField(cls, mainEnv->GetStaticFieldID(cls, field, "I"), value);
        mainEnv->DeleteLocalRef(cls);
    }
    static void setThrows(bool on) {
        jclass cls = mainEnv->FindClass(kHostClass);
        mainEnv->SetStaticBooleanField(cls, mainEnv->GetStaticFieldID(cls, "showInterstitialThrows", "Z"),
                                       on ? JNI_TRUE : JNI_FALSE);
        mainEnv->DeleteLocalRef(cls);
    }
    // A local reference to the Java thread that made the last call.
    static jobject lastCaller() {
        jclass cls = mainEnv->FindClass(kHostClass);
        jobject thread = mainEnv->GetStaticObjectField(
            cls, mainEnv->GetStaticFieldID(cls, "lastCaller", "Ljava/lang/Thread;"));
        mainEnv->DeleteLocalRef(cls);
        return thread;
    }

    std::vector<std::string> hostEvents() {
        std::vector<std::string> methods;
        for (const eng::Event& e : tiny.engine.events().take()) {
            EXPECT_EQ(e.kind, "host") << "only host calls are recorded";
            methods.push_back(e.method);
        }
        return methods;
    }

    TinyEngine tiny;
};

struct HostMethod {
    void (*call)();
    const char* name;
    const char* counter;
    const char* other;  // the other method's counter
};
const HostMethod kHostMethods[] = {
    {host::cacheInterstitial, "cacheInterstitial", "cacheInterstitialCalls", "showInterstitialCalls"},
    {host::showInterstitial, "showInterstitial", "showInterstitialCalls", "cacheInterstitialCalls"},
};

TEST_F(HostBridgeJvm, EachCallRunsItsHostMethodOnceAndIsRecorded) {
    for (const HostMethod& m : kHostMethods) {
        SCOPED_TRACE(m.name);
        setStaticInt(m.counter, 0);
        setStaticInt(m.other, 0);
        for (int n = 1; n <= 3; ++n) {
            m.call();
            EXPECT_EQ(staticInt(m.counter), n);
            EXPECT_FALSE(mainEnv->ExceptionCheck());
        }
        EXPECT_EQ(staticInt(m.other), 0);
        EXPECT_EQ(hostEvents(), std::vector<std::string>(3, m.name));
    }
}

// A failed lookup does nothing more: nothing runs, nothing is printed, no exception is left
// pending, and the next call works. Each case runs many times: a class whose initialiser failed
// fails differently after the first time, and class references left behind would pile up past
// the JVM's local capacity, which the JNI checks report.
TEST_F(HostBridgeJvm, FailedLookupsAreHarmless) {
    struct Miss {
        const char* what;
        const char* classPath;
        const char* method;
    };
    const Miss misses[] = {
        {"no such class", "com/Pebblyn/Orvikit/NoSuchActivity", "cacheInterstitial"},
        {"class path with dots", "com.Pebblyn.Orvikit.AppActivity", "cacheInterstitial"},
        {"no such method", kHostClass, "showRewardedVideo"},
        {"instance method", kHostClass, "onResume"},
        {"static method with an argument", kHostClass, "setAdUnit"},
        {"class initialiser fails", "com/Pebblyn/Orvikit/BrokenActivity", "cacheInterstitial"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.what);
        for (int attempt = 0; attempt < 40; ++attempt) {
            EXPECT_FALSE(jni::callStaticVoid(miss.classPath, miss.method));
            ASSERT_FALSE(mainEnv->ExceptionCheck());
        }
        EXPECT_EQ(staticInt("cacheInterstitialCalls"), 0);
        EXPECT_EQ(staticInt("showInterstitialCalls"), 0);
        EXPECT_EQ(takeJvmOutput(), "");

        host::cacheInterstitial();
        EXPECT_EQ(staticInt("cacheInterstitialCalls"), 1);
        setStaticInt("cacheInterstitialCalls", 0);
    }
}

TEST_F(HostBridgeJvm, AnExceptionTheHostThrowsIsNotLeftPending) {
    setThrows(true);
    host::showInterstitial();
    EXPECT_EQ(staticInt("showInterstitialCalls"), 1) << "the method ran up to its throw";
    ASSERT_FALSE(mainEnv->ExceptionCheck());

    host::cacheInterstitial();
    EXPECT_EQ(staticInt("cacheInterstitialCalls"), 1);
    EXPECT_EQ(hostEvents(), (std::vector<std::string>{"showInterstitial", "cacheInterstitial"}));
}

// Every call releases its class reference. The test thread never returns to Java, so its local
// references would pile up; past the JVM's local capacity the JNI checks warn.
TEST_F(HostBridgeJvm, CallsLeaveNoLocalReferencesBehind) {
    for (int i = 0; i < 100; ++i) host::cacheInterstitial();
    EXPECT_EQ(staticInt("cacheInterstitialCalls"), 100);
}

// A thread the JVM did not start is attached for the call and detached when it ends, as a thread
// must not end attached.
TEST_F(HostBridgeJvm, AForeignThreadIsAttachedForTheCallAndDetachedWhenItEnds) {
    jint before = JNI_OK;
    jint after = JNI_EDETACHED;
    std::thread foreign([&] {
        void* env = nullptr;
        before = vm->GetEnv(&env, jni::kVersion);
        host::cacheInterstitial();
        after = vm->GetEnv(&env, jni::kVersion);
    });
    foreign.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_EQ(after, JNI_OK);
    EXPECT_EQ(staticInt("cacheInterstitialCalls"), 1);

    jobject caller = lastCaller();
    ASSERT_NE(caller, nullptr);
    jclass threadClass = mainEnv->FindClass("java/lang/Thread");
    const jboolean alive = mainEnv->CallBooleanMethod(caller, mainEnv->GetMethodID(threadClass, "isAlive", "()Z"));
    EXPECT_FALSE(alive) << "the foreign thread ended without being detached";
    mainEnv->DeleteLocalRef(threadClass);
    mainEnv->DeleteLocalRef(caller);
}

// The platform can take the JVM away again; then a lookup fails quietly and the host call is
// only recorded.
TEST_F(HostBridgeJvm, WithoutTheJvmCallsAreOnlyRecorded) {
    jni::setJavaVM(nullptr);
    EXPECT_FALSE(jni::findStaticMethod(kHostClass, "cacheInterstitial", "()V"));
    host::cacheInterstitial();
    host::showInterstitial();
    jni::setJavaVM(vm);

    EXPECT_EQ(staticInt("cacheInterstitialCalls"), 0);
    EXPECT_EQ(staticInt("showInterstitialCalls"), 0);
    EXPECT_EQ(hostEvents(), (std::vector<std::string>{"cacheInterstitial", "showInterstitial"}));
}

}  // namespace
