// A host class that cannot be initialised: its static initialiser fails, so looking up one of its
// static methods raises ExceptionInInitializerError the first time, NoClassDefFoundError after.
package com.Pebblyn.Orvikit;

public class BrokenActivity {
    static final int AD_UNIT = Integer.parseInt("not a number");

    public static void cacheInterstitial() {}
}
