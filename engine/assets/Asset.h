#pragma once
// Base of every loaded asset that is not a scene object: data records, materials, clips,
// sprites, texts. An asset is an engine Object, so it has a name (its file name without
// extension) and an instance id; it lives as long as someone holds it (the resource store's cache
// holds every asset it loaded until the store is cleared).
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    ~Asset() override;

    /// The resource path it was loaded from ("Datas/_List/Worlds"); empty for assets made in code
    /// or written inline inside another record.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    /// Finishes work its loader left for first use (decoding a picture's pixels or a sound's
    /// samples), as the content check does for every file. False, with the reason in `error`,
    /// when that work finds the file damaged.
    virtual bool FinishLoading(std::string* error) {
        (void)error;
        return true;
    }

private:
    std::string path_;
};

}  // namespace engine
