/*
 * Condenses the simulated state into one 64-bit number, so that two runs can be compared by a
 * single value. The hash depends on the order of its input, so time, random state, settings and
 * objects are fed in a fixed sequence. Adding, removing or reordering anything here changes the
 * result and makes existing recordings fail their check.
 */
#include "app/StateDigest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <variant>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"

namespace obby {

namespace {
// FNV-1a: simple, stable across platforms and runs.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Callers' integers are widened to 64 bits, so each one feeds eight bytes whatever its
    // original type.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // Quantised so that the last bits of float noise in the same build do not matter.
    void Float(float v) { Int(static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1e4))); }
    // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed by
    // "bc".
    void Text(const std::string& s) {
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
};
}  // namespace

std::uint64_t ComputeStateDigest(const engine::Scene& scene) {
    std::vector<const engine::GameObject*> objects;
    objects.reserve(scene.objects().size());
    for (auto& go : scene.objects()) objects.push_back(go.get());
    // Sorting by instance ID keeps the order of the scene's own list out of the result.
    std::sort(objects.begin(), objects.end(),
              [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    Hasher h;
    h.Float(static_cast<float>(engine::Time::time()));
    h.Int(engine::Time::frameCount());
    for (std::uint32_t word : engine::Random::Source().State()) h.Int(word);
    const engine::SettingsStore& store = engine::Prefs::Store();
    h.Int(store.HasPendingWrites() ? 1 : 0);
    for (const auto& [key, value] : store.AllEntries()) {
        h.Text(key);
        // The type index tells apart values that hash alike: the int 10000 and the float 1.0 both
        // reach the hash as 10000.
        h.Int(static_cast<std::int64_t>(value.index()));
        if (const int* i = std::get_if<int>(&value)) h.Int(*i);
        if (const float* f = std::get_if<float>(&value)) h.Float(*f);
        if (const std::string* text = std::get_if<std::string>(&value)) h.Text(*text);
    }
    for (const engine::GameObject* go : objects) {
        h.Text(go->name());
        h.Int(go->activeInHierarchy() ? 1 : 0);
        const engine::Vec3 p = go->transform()->position();
        const engine::Quat q = go->transform()->rotation();
        // Poses count in steps of 0.0001: 1.00004 and 1.0 both become 10000, while 1.0001 becomes
        // 10001.
        h.Float(p.x);
        h.Float(p.y);
        h.Float(p.z);
        h.Float(q.w);
        h.Float(q.x);
        h.Float(q.y);
        h.Float(q.z);
    }
    return h.h;
}

std::string FormatDigest(std::uint64_t digest) {
    char buf[24];
    // The replay check compares digests as text, so padding and lower case matter: 255 gives
    // 00000000000000ff.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    return buf;
}

std::string FormatDigestLine(std::int64_t frame, std::uint64_t digest) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "digest frame=%lld value=%016llx", static_cast<long long>(frame),
                  static_cast<unsigned long long>(digest));
    return buf;
}

}  // namespace obby
