#include "platform/web/page_storage.h"

#include <emscripten.h>

#include <vector>

namespace {

// The item's key; its folder is the page's address up to its last slash.
EM_JS(int, pageStorageKeyLength, (const char* name), {
    Module.storageKey = "orvikit:" + location.pathname.replace(/[^/]*$/, "") + UTF8ToString(name);
    return lengthBytesUTF8(Module.storageKey);
});
EM_JS(void, pageStorageKey, (char* out, int size), { stringToUTF8(Module.storageKey, out, size); });

// The item's length in UTF-8 bytes, kept for the copy that follows: -1 when there is none, -2 when
// the storage threw (its reason kept for pageStorageReason).
EM_JS(int, pageStorageFetch, (const char* key), {
    try {
        Module.storageItem = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        Module.storageReason = String(e && e.message || e);
        return -2;
    }
    return Module.storageItem === null ? -1 : lengthBytesUTF8(Module.storageItem);
});
EM_JS(void, pageStorageItem, (char* out, int size), {
    stringToUTF8(Module.storageItem, out, size);
    Module.storageItem = null;
});

// 1 once kept, 0 when the storage threw.
EM_JS(int, pageStorageStore, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        Module.storageReason = String(e && e.message || e);
        return 0;
    }
});
EM_JS(int, pageStorageReasonLength, (), { return lengthBytesUTF8(Module.storageReason || "unknown"); });
EM_JS(void, pageStorageReason, (char* out, int size), { stringToUTF8(Module.storageReason || "unknown", out, size); });

// A string the page measured and then copies into a buffer of that size and its end mark.
template <class Copy>
std::string fromPage(int length, Copy copy) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    copy(buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string keyOf(const std::string& name) { return fromPage(pageStorageKeyLength(name.c_str()), pageStorageKey); }

std::string reason() { return fromPage(pageStorageReasonLength(), pageStorageReason); }

}  // namespace

eng::Storage::Read PageStorage::read(const std::string& name) {
    Read result;
    const int length = pageStorageFetch(keyOf(name).c_str());
    if (length == -1) return result;
    if (length < 0) {
        result.state = Read::State::Failed;
        result.reason = "cannot be read: " + reason();
        return result;
    }
    result.state = Read::State::Found;
    result.text = fromPage(length, pageStorageItem);
    return result;
}

std::string PageStorage::write(const std::string& name, const std::string& text) {
    if (pageStorageStore(keyOf(name).c_str(), text.c_str())) return "";
    return "the page's storage refused " + keyOf(name) + ": " + reason();
}

std::string PageStorage::where(const std::string& name) const { return "the page's storage item " + keyOf(name); }
