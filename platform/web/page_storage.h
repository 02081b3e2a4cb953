// The documents the game keeps across runs in a browser: the page's own storage (its
// localStorage), one item per document under "orvikit:" and the page's folder, so that copies of
// the game in two folders of a site keep theirs apart. An item is replaced in one step. Storage
// that is not there or throws (a private window, a full quota, storage turned off) is a failed
// read or write with the browser's reason; the game plays on.
#pragma once

#include <string>

#include "engine/storage.h"

class PageStorage : public eng::Storage {
public:
    Read read(const std::string& name) override;
    std::string write(const std::string& name, const std::string& text) override;
    std::string where(const std::string& name) const override;
};
