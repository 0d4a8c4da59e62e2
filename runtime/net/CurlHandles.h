#pragma once
// Owning wrappers of libcurl's handles, for the .cpp files of this folder only: nothing
// outside runtime/net sees a curl header.
#include <curl/curl.h>

#include <memory>

namespace rt::curl {

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct StringDeleter {
    void operator()(char* s) const { curl_free(s); }
};

using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Multi = std::unique_ptr<CURLM, MultiDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using String = std::unique_ptr<char, StringDeleter>;

// libcurl's global state, reference-counted by libcurl itself (thread-safe since 7.84).
class Global {
public:
    Global() : ok_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~Global() {
        if (ok_) curl_global_cleanup();
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// One part of a parsed URL, or nothing when absent.
inline String urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* out = nullptr;
    if (curl_url_get(url, part, &out, flags) != CURLUE_OK) return String{};
    return String{out};
}

} // namespace rt::curl
