// Stands in for the host activity in the host bridge's JVM tests: counts the calls the game makes
// and keeps the thread of the last one. The tests read and reset the fields through JNI.
package com.Pebblyn.Orvikit;

public class AppActivity {
    static int cacheInterstitialCalls;
    static int showInterstitialCalls;
    // Makes showInterstitial throw, as a host with no interstitial ready might.
    static boolean showInterstitialThrows;
    static Thread lastCaller;

    public static void cacheInterstitial() {
        cacheInterstitialCalls++;
        lastCaller = Thread.currentThread();
    }

    public static void showInterstitial() {
        showInterstitialCalls++;
        lastCaller = Thread.currentThread();
        if (showInterstitialThrows) throw new IllegalStateException("no interstitial ready");
    }

    // Near misses for the lookup of a static "()V" method: an instance method, and a static
    // method that takes an argument.
    public void onResume() {}

    public static void setAdUnit(String id) {}
}
