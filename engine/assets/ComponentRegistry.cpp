/*
 * Keeps a table of fields for each registered type and uses it to read, write and copy objects as
 * JSON without knowing their classes. A TypeInfo lists its own fields; those of its bases are
 * reached by walking base() and moving the object pointer with toBase_ at each step. ReadFields,
 * WriteFields and CopyFields call each field's codec, and the helpers in detail go back into the
 * registry for nested structs and inline assets. Types have to be registered before content that
 * uses them is read. Each Add raises generation_, which tells cached field indexes to rebuild.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Nothing is erased from the set, and its strings stay put when it rehashes, so the returned
// pointer outlives the TypeInfo that asked for it.
const char* Intern(const std::string& name) {
    static std::unordered_set<std::string> names;
    return names.insert(name).first->c_str();
}
}  // namespace

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "Vec2";
        case FieldKind::Vec3:
            return "Vec3";
        case FieldKind::Vec4:
            return "Vec4";
        case FieldKind::Quat:
            return "Quat";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Struct:
            return "struct";
        case FieldKind::List:
            return "list";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::TransformRef:
            return "transform reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::AssetRef:
            return "asset reference";
    }
    // Reached only by a value outside the listed kinds. With no default label, a compiler can warn
    // when a new kind lacks a case.
    return "?";
}

// -- EnumInfo -------------------------------------------------------------------------------

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    // When two names share a value, the one listed first is returned. The pointer refers into this
    // EnumInfo, so it must not be kept after the enum is registered again.
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (auto& [n, v] : values)
        if (n == name) return v;
    return std::nullopt;
}

// -- TypeInfo -------------------------------------------------------------------------------

const TypeInfo* TypeInfo::base() const {
    // The base is looked up on each call, not stored, so it may be registered after the derived
    // type. Until then the walk ends here and the base's fields are not seen.
    if (!baseType_ || !registry_) return nullptr;
    return registry_->Find(*baseType_);
}

// Searches from the most derived type down, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view name, void* self, void** owner) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (auto& f : t->fields_)
            if (f.name == name) {
                // The field's codec needs a pointer to the class that declares it, which can
                // differ from the one passed in.
                if (owner) *owner = self;
                return &f;
            }
        if (self && t->toBase_) self = t->toBase_(self);
    }
    return nullptr;
}

// Builds the name lookup on first use and keeps it until the registry's generation changes. The
// returned reference is overwritten by the next rebuild, so don't hold it across a registration.
const TypeInfo::FieldIndex& TypeInfo::Index() const {
    if (registry_ && index_.generation == registry_->generation_) return index_;
    index_ = FieldIndex();
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) {
        chain.push_back(t);
        // Without toBase_ there is no way to get a pointer to the base part, so fields further
        // down can't be reached.
        if (!t->toBase_) break;
        index_.toBase.push_back(t->toBase_);
    }
    // Base fields first, as ForEachField hands them out.
    for (size_t depth = chain.size(); depth-- > 0;)
        for (const FieldInfo& f : chain[depth]->fields_) {
            // With two own fields over a base of three, the base fields take slots 0 to 2 at depth
            // 1 and the own fields slots 3 and 4 at depth 0. A name declared at both levels
            // collects two slots.
            index_.byName[f.name].push_back(static_cast<int>(index_.slots.size()));
            index_.slots.push_back({&f, static_cast<int>(depth)});
        }
    // Slots point into the fields_ of each type in the chain, and registering a type again resets
    // those, so the index is valid for this generation only.
    index_.generation = registry_ ? registry_->generation_ : 0;
    return index_;
}

void TypeInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& fn) const {
    // Base fields first, so a derived type's values are read after (and may depend on) its base's.
    std::vector<std::pair<const TypeInfo*, void*>> chain;
    // Pointers can only be moved from derived to base, so the chain is collected in that direction
    // first and then visited in reverse.
    for (const TypeInfo* t = this; t; t = t->base()) {
        chain.emplace_back(t, self);
        if (!t->toBase_) break;
        self = t->toBase_(self);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : it->first->fields_) fn(f, it->second);
}

void TypeInfo::ForEachField(const void* self,
                            const std::function<void(const FieldInfo&, const void*)>& fn) const {
    // The cast only lets both overloads share one walk; the callback still receives the owner as
    // const.
    ForEachField(const_cast<void*>(self), [&](const FieldInfo& f, void* owner) { fn(f, owner); });
}

// Gives the same order as ForEachField but needs no object. A name declared in both base and
// derived type appears twice.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) {
        chain.push_back(t);
        if (!t->toBase_) break;
    }
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields_) out.push_back(&f);
    return out;
}

// Writes out a default-constructed instance once and keeps the result until the type is registered
// again. A type with no newInstance_ gets an empty object, so WriteFields then leaves nothing out.
const Json& TypeInfo::Defaults() const {
    if (defaults_) return *defaults_;
    Json out = Json::object();
    if (newInstance_) {
        void* instance = newInstance_();
        WriteContext ctx;
        ForEachField(static_cast<const void*>(instance),
                     [&](const FieldInfo& f, const void* owner) { out[f.name] = f.write(owner, ctx); });
        // The instance is held as void*, so only the type's own deleter can run the right
        // destructor.
        deleteInstance_(instance);
    }
    defaults_ = std::move(out);
    return *defaults_;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    if (!newComponent_) return nullptr;
    std::unique_ptr<Component> c = newComponent_();
    // The interned name is used because name_ is reset when the type is registered again, while
    // components of it may still exist.
    c->SetTypeName(internedName_);
    return c;
}

std::shared_ptr<Asset> TypeInfo::CreateAsset() const {
    return newAsset_ ? newAsset_() : nullptr;
}

// -- ComponentRegistry ------------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Get() {
    // Constructed on the first call, so code that runs before main can already register types.
    static ComponentRegistry registry;
    return registry;
}

// Registering a type again reuses its TypeInfo object, so pointers to it stay valid. Its contents
// start empty, though, and the caller has to add the fields again.
TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type, TypeCategory category) {
    TypeInfo* info = nullptr;
    if (auto it = byType_.find(type); it != byType_.end()) {
        info = it->second;
        // Must come before the reset below, which clears the old name; otherwise the old name
        // would still lead to this type.
        if (info->name_ != name) byName_.erase(info->name_);
        *info = TypeInfo();
    } else {
        // Each TypeInfo is allocated on its own, so the raw pointers in both maps survive growth
        // of types_.
        types_.push_back(std::make_unique<TypeInfo>());
        info = types_.back().get();
        byType_[type] = info;
    }
    // Registration goes on after the error. The older type loses its name entry but can still be
    // found by its C++ type.
    if (auto it = byName_.find(name); it != byName_.end() && it->second != info)
        Log::Error("ComponentRegistry: the name '{}' is taken by another type; the newer registration wins",
                   name);
    info->name_ = std::move(name);
    info->internedName_ = Intern(info->name_);
    info->type_ = type;
    info->category_ = category;
    info->registry_ = this;
    byName_[info->name_] = info;
    // Makes the index of every type stale, not just this one's, since this type may be a base of
    // others.
    ++generation_;
    return *info;
}

void ComponentRegistry::AddEnum(std::type_index type, EnumInfo info) {
    enums_[type] = std::move(info);
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::string_view name) const {
    for (auto& [type, info] : enums_)
        if (info.name == name) return &info;
    return nullptr;
}

Component* ComponentRegistry::AddComponent(GameObject& owner, std::string_view typeName) const {
    const TypeInfo* info = Find(typeName);
    // Unknown names, records or structs, and abstract types all give nullptr without a log line,
    // so reporting is left to the caller.
    if (!info || info->category() != TypeCategory::Component || info->isAbstract()) return nullptr;
    return owner.AttachComponent(info->CreateComponent(), info->hooks());
}

// Returns true only if this call added no errors to ctx. A failure does not roll back: fields that
// read well keep their new values, and fields absent from the JSON are not touched.
bool ComponentRegistry::ReadFields(const TypeInfo& type, void* self, const Json& in, ReadContext& ctx,
                                   std::initializer_list<std::string_view> skipKeys) const {
    const int errorsBefore = ctx.errorCount();
    if (!in.is_object()) {
        detail::ExpectedError(ctx, "an object", in);
        return false;
    }
    // A custom reader takes over completely: neither the unknown-key check nor skipKeys applies to
    // it.
    if (type.customRead_) {
        type.customRead_(self, in, ctx);
        return ctx.errorCount() == errorsBefore;
    }
    auto skipped = [&](const std::string& key) {
        for (auto k : skipKeys)
            if (k == key) return true;
        return false;
    };
    // Unknown keys first, then the known fields in registration order (base fields first), so
    // setters run in the order their type declares them, not in the file's key order. The file's
    // keys are looked up in the type's index: a type's many fields cost nothing when its entry
    // sets a few.
    const TypeInfo::FieldIndex& index = type.Index();
    struct Hit {
        int slot;
        const Json* value;
    };
    constexpr size_t kInline = 48;
    std::array<Hit, kInline> inlineHits;
    std::vector<Hit> moreHits;
    size_t hitCount = 0;
    const auto addHit = [&](Hit hit) {
        if (hitCount < kInline) {
            inlineHits[hitCount] = hit;
        } else {
            // At the 49th hit the 48 inline ones are moved over first, so that all hits lie in one
            // contiguous run for the sort.
            if (moreHits.empty()) moreHits.assign(inlineHits.begin(), inlineHits.end());
            moreHits.push_back(hit);
        }
        ++hitCount;
    };
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (auto found = index.byName.find(it.key()); found != index.byName.end()) {
            // A name declared in both base and derived type fills both fields from the same value.
            for (int slot : found->second) addHit({slot, &it.value()});
            continue;
        }
        // skipKeys is consulted only for keys that match no field, so a type that has a field of
        // that name still gets it read.
        if (skipped(it.key())) continue;
        auto scope = ctx.Key(it.key());
        ctx.Error(Format("{} has no field \"{}\"", type.name(), it.key()));
    }
    Hit* hits = hitCount <= kInline ? inlineHits.data() : moreHits.data();
    // Slots follow registration order, so sorting by slot restores it. No slot occurs twice, since
    // JSON object keys are unique, so an unstable sort is enough.
    std::sort(hits, hits + hitCount, [](const Hit& a, const Hit& b) { return a.slot < b.slot; });

    // The pointer each declaring type's fields take, from the most derived type down.
    void* ownersInline[8];
    std::vector<void*> moreOwners;
    void** owners = ownersInline;
    // There is one more owner than there are steps: 7 steps need 8 pointers and fit inline, while
    // 8 steps need 9 and use the vector.
    if (index.toBase.size() >= std::size(ownersInline)) {
        moreOwners.resize(index.toBase.size() + 1);
        owners = moreOwners.data();
    }
    owners[0] = self;
    // Each pointer is derived from the one before, so owners[i] matches slots of depth i.
    for (size_t i = 0; i < index.toBase.size(); ++i) owners[i + 1] = index.toBase[i](owners[i]);

    for (size_t i = 0; i < hitCount; ++i) {
        const TypeInfo::FieldIndex::Slot& slot = index.slots[static_cast<size_t>(hits[i].slot)];
        auto scope = ctx.Key(slot.field->name);
        // The result is ignored on purpose: a failure shows in the error count, and the remaining
        // fields are still read, so one pass reports all problems.
        slot.field->read(owners[slot.depth], *hits[i].value, ctx);
    }
    return ctx.errorCount() == errorsBefore;
}

Json ComponentRegistry::WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx,
                                    bool omitDefaults) const {
    Json out = Json::object();
    const Json* defaults = omitDefaults ? &type.Defaults() : nullptr;
    type.ForEachField(self, [&](const FieldInfo& f, const void* owner) {
        Json value = f.write(owner, ctx);
        if (defaults) {
            auto d = defaults->find(f.name);
            // Compares the JSON forms, not the C++ values. Leaving the key out works because
            // ReadFields does not touch absent fields, so a fresh object keeps its default.
            if (d != defaults->end() && *d == value) return;
        }
        out[f.name] = std::move(value);
    });
    return out;
}

// Both pointers must refer to objects of exactly the type described by `type`, because the same
// toBase_ steps are applied to each.
void ComponentRegistry::CopyFields(const TypeInfo& type, void* dst, const void* src, CopyContext& ctx) const {
    // Walk both instances' base chains in step: the same field sits at the same offset in each.
    std::vector<std::pair<void*, const void*>> owners;
    std::vector<const TypeInfo*> chain;
    void* d = dst;
    void* s = const_cast<void*>(src);
    for (const TypeInfo* t = &type; t; t = t->base()) {
        chain.push_back(t);
        owners.emplace_back(d, s);
        if (!t->toBase_) break;
        d = t->toBase_(d);
        s = t->toBase_(s);
    }
    // Counts down from the deepest base, the same base-first order that reading uses.
    for (size_t i = chain.size(); i-- > 0;)
        for (auto& f : chain[i]->fields_) f.copy(owners[i].first, owners[i].second, ctx);
}

// -- Codec hooks ----------------------------------------------------------------------------

namespace detail {

// The articles are part of the text, so it fits straight into "expected ..., got ...".
const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        // A value written as 2.0 is parsed as a float, so it gets this description too.
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

void ExpectedError(ReadContext& ctx, const char* expected, const Json& got) {
    ctx.Error(Format("expected {}, got {}", expected, JsonTypeName(got)));
}

double ShortestDecimal(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) return std::strtod(buf, nullptr);
    }
    return static_cast<double>(value);
}

bool ReadFloat(float& out, const Json& in, ReadContext& ctx) {
    if (!in.is_number()) return ExpectedError(ctx, "a number", in), false;
    const double v = in.get<double>();
    // Checked as a double before narrowing, because converting a value beyond the float range is
    // undefined. 1e39 is rejected here, the float limit being about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        ctx.Error(Format("{} is out of range for a float", in.dump()));
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadFloats(float* out, int count, const Json& in, ReadContext& ctx, const char* what) {
    if (!in.is_array() || in.size() != static_cast<size_t>(count)) {
        ctx.Error(Format("expected {} of {}, got {}", what, count,
                         in.is_array() ? Format("{} values", in.size()) : std::string(JsonTypeName(in))));
        return false;
    }
    // Sets the upper limit for count: callers may ask for at most 4 values.
    float values[4];
    for (int i = 0; i < count; ++i) {
        const Json& v = in[static_cast<size_t>(i)];
        auto scope = ctx.Index(static_cast<size_t>(i));
        if (!ReadFloat(values[i], v, ctx)) return false;
    }
    // Copied only once each value has been read, so a bad element leaves `out` as it was.
    for (int i = 0; i < count; ++i) out[i] = values[i];
    return true;
}

Json WriteFloats(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(ShortestDecimal(values[i]));
    return out;
}

bool ReadColor(Color& out, const Json& in, ReadContext& ctx) {
    if (in.is_string()) {
        auto c = Color::FromHex(in.get_ref<const std::string&>());
        if (!c) {
            ctx.Error(Format("\"{}\" is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")",
                             in.get_ref<const std::string&>()));
            return false;
        }
        out = *c;
        return true;
    }
    if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
        // Alpha starts at 1, so a list of three gives an opaque colour. Components are not
        // clamped, and values above 1 are kept.
        float v[4] = {0, 0, 0, 1};
        if (!ReadFloats(v, static_cast<int>(in.size()), in, ctx, "a list")) return false;
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    ExpectedError(ctx, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])", in);
    return false;
}

// Uses hex only when no precision is lost. 0.2 scales to 51 and fits a byte, but 0.5 scales to
// 127.5, so one such component turns the whole colour into a list.
Json WriteColor(const Color& c) {
    auto exact8 = [](float v) {
        const float scaled = v * 255.f;
        return v >= 0.f && v <= 1.f && std::fabs(scaled - std::round(scaled)) < 1e-3f;
    };
    if (exact8(c.r) && exact8(c.g) && exact8(c.b) && exact8(c.a))
        return "#" + (c.a == 1.f ? c.ToHexRGB() : c.ToHexRGBA());
    return Json::array(
        {ShortestDecimal(c.r), ShortestDecimal(c.g), ShortestDecimal(c.b), ShortestDecimal(c.a)});
}

bool ReadEuler(Quat& out, const Json& in, ReadContext& ctx) {
    Vec3 degrees(0.f);
    if (!ReadFloats(&degrees[0], 3, in, ctx, "Euler degrees, a list")) return false;
    out = EulerToQuat(degrees);
    return true;
}

Json WriteEuler(const Quat& q) {
    Vec3 e = QuatToEuler(q);
    // Euler angles come back from the quaternion with float noise (89.99998); a thousandth of a
    // degree is far below anything visible.
    for (int i = 0; i < 3; ++i) {
        float v = std::round(e[i] * 1000.f) / 1000.f;
        // Rounding can reach a full turn: 359.9999 becomes 360 and is written as 0.
        if (v >= 360.f) v -= 360.f;
        // Negative zero compares equal to zero, so this turns -0 into plain 0 and keeps the sign
        // out of the file.
        e[i] = v == 0.f ? 0.f : v;
    }
    return WriteFloats(&e[0], 3);
}

bool ReadEnum(std::type_index type, std::int64_t& value, const Json& in, ReadContext& ctx) {
    const EnumInfo* info = ComponentRegistry::Get().FindEnum(type);
    if (!info) {
        ctx.Error(Format("enum type {} is not registered", type.name()));
        return false;
    }
    // Called only on the error paths, so a successful read never builds the list.
    auto names = [&] {
        std::string all;
        for (auto& [n, v] : info->values) all += (all.empty() ? "" : ", ") + n;
        return all;
    };
    if (!in.is_string()) {
        ExpectedError(ctx, Format("a {} name ({})", info->name, names()).c_str(), in);
        return false;
    }
    // The match is exact, including upper and lower case, and `value` is left alone when it fails.
    auto v = info->ValueOf(in.get_ref<const std::string&>());
    if (!v) {
        ctx.Error(Format("unknown {} value \"{}\" (expected one of {})", info->name,
                         in.get_ref<const std::string&>(), names()));
        return false;
    }
    value = *v;
    return true;
}

Json WriteEnum(std::type_index type, std::int64_t value) {
    const EnumInfo* info = ComponentRegistry::Get().FindEnum(type);
    const std::string* name = info ? info->NameOf(value) : nullptr;
    // A value without a registered name is written as its number, so it is not lost from the
    // output.
    return name ? Json(*name) : Json(value);
}

bool ReadStruct(std::type_index type, void* object, const Json& in, ReadContext& ctx) {
    const TypeInfo* info = ComponentRegistry::Get().Find(type);
    if (!info) {
        ctx.Error(Format("struct type {} is not registered", type.name()));
        return false;
    }
    // Shares the caller's ctx, so an error inside the struct also makes the enclosing ReadFields
    // return false.
    return ComponentRegistry::Get().ReadFields(*info, object, in, ctx);
}

Json WriteStruct(std::type_index type, const void* object, WriteContext& ctx) {
    const TypeInfo* info = ComponentRegistry::Get().Find(type);
    if (!info) return nullptr;
    return ComponentRegistry::Get().WriteFields(*info, object, ctx);
}

void CopyStructRefs(std::type_index type, void* dst, const void* src, CopyContext& ctx) {
    if (const TypeInfo* info = ComponentRegistry::Get().Find(type))
        ComponentRegistry::Get().CopyFields(*info, dst, src, ctx);
}

std::string RegisteredName(std::type_index type, const char* fallback) {
    auto& registry = ComponentRegistry::Get();
    if (const TypeInfo* t = registry.Find(type)) return t->name();
    if (const EnumInfo* e = registry.FindEnum(type)) return e->name;
    return fallback;
}

// Creates a record written in place instead of named by path. Field errors go to ctx, but the
// asset is still returned; nullptr means that its type could not be determined.
std::shared_ptr<Asset> ReadInlineAsset(const Json& in, ReadContext& ctx) {
    auto typeIt = in.find("type");
    if (typeIt == in.end() || !typeIt->is_string()) {
        ctx.Error("an inline record needs a \"type\" naming its record type");
        return nullptr;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* info = ComponentRegistry::Get().Find(typeName);
    if (!info || info->category() != TypeCategory::Asset || info->isAbstract()) {
        auto scope = ctx.Key("type");
        ctx.Error(Format("\"{}\" is not a registered record type", typeName));
        return nullptr;
    }
    std::shared_ptr<Asset> asset = info->CreateAsset();
    // There is no file to take a name from, so the record is named after its type.
    asset->SetName(typeName);
    // "type" chooses the record type and is normally no field of it, so it has to be skipped or it
    // would be reported as unknown.
    ComponentRegistry::Get().ReadFields(*info, info->SelfOf(asset.get()), in, ctx, {"type"});
    if (ctx.store()) ctx.store()->Retain(asset);
    return asset;
}

Json WriteInlineAsset(const Asset& asset, WriteContext& ctx) {
    const TypeInfo* info = ComponentRegistry::Get().TypeOf(asset);
    if (!info) return nullptr;
    Json out = ComponentRegistry::Get().WriteFields(*info, info->SelfOf(&asset), ctx);
    // Set after the fields, so it wins over a field of the same name; ReadInlineAsset cannot pick
    // a type without it.
    out["type"] = info->name();
    return out;
}

// Sorts a reference into null, local or template. Callers must check ok first: null counts as
// success with both pointers unset, and on success otherwise just one of local and templateRoot is
// set.
RefSource ReadReferenceSource(const Json& in, ReadContext& ctx) {
    RefSource src;
    if (in.is_null()) {
        src.isNull = src.ok = true;
        return src;
    }
    if (!in.is_string()) {
        ExpectedError(ctx, "a reference (\"#id\" or a template path) or null", in);
        return src;
    }
    const std::string& text = in.get_ref<const std::string&>();
    if (!text.empty() && text[0] == '#') {
        if (!ctx.resolveLocal) {
            ctx.Error(Format("\"{}\": local references work only inside templates and scenes", text));
            return src;
        }
        // The '#' is removed before the lookup, so "#door" asks for the id "door".
        src.local = ctx.resolveLocal(std::string_view(text).substr(1));
        if (!src.local) {
            ctx.Error(Format("no object or component with id \"{}\" in this template", text));
            return src;
        }
        src.ok = true;
        return src;
    }
    // Any other string is taken as a template path, and a null result leaves ok false.
    src.templateRoot = ctx.LoadTemplate(text);
    src.ok = src.templateRoot != nullptr;
    return src;
}

void ReferenceMismatch(ReadContext& ctx, const char* wanted) {
    ctx.Error(Format("the reference does not name a {}", wanted));
}

}  // namespace detail

}  // namespace engine
