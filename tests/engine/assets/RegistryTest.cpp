// Field descriptions: every kind reads and writes back the same JSON, bad values are one error
// each and keep their default, and the registry answers type queries.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"

namespace engine::test {
namespace {

using Json = nlohmann::json;

// The tests hand JSON straight to ComponentRegistry and read it into AllKinds objects on the
// stack, so no content files are involved. Read fills the object through its type description and
// Write turns it back into JSON, which lets a test compare the state before and after. The
// ReadContext supplies the file name and, where given, the place inside it that begin each error
// message; the messages are collected by an ErrorCapture created before the read.
class RegistryTest : public AssetsTest {
protected:
    // AllKinds has to be registered before this is called, because the result of Find is
    // dereferenced directly.
    const TypeInfo& Type() { return *ComponentRegistry::Get().Find("AllKinds"); }
    // Returns false as soon as anything was reported, even if other fields were read. The context
    // comes from the caller, since its file name and location become part of the messages.
    bool Read(AllKinds& a, const Json& fields, ReadContext& ctx) {
        return ComponentRegistry::Get().ReadFields(Type(), Type().SelfOf(&a), fields, ctx);
    }
    Json Write(const AllKinds& a) {
        WriteContext ctx;
        return ComponentRegistry::Get().WriteFields(Type(), Type().SelfOf(&a), ctx);
    }
};

TEST_F(RegistryTest, EveryValueKindWritesBackWhatItRead) {
    // The values are in the form the writer chooses, so the JSON can be compared directly. A
    // colour with full alpha is written with six digits and one with other alpha with eight. One
    // that does not fit whole bytes stays a list: 0.1 * 255 is 25.5. The u value is above the
    // signed 32-bit maximum of 2147483647. The float 0.1 must come back as 0.1, not as the longer
    // number it becomes when widened to double.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"b", true},
        {"i", -42},
        {"u", 4000000000u},
        {"f", 0.1},
        {"d", 0.123456789012},
        {"s", "héllo"},
        {"v2", Json::array({1.5, -2})},
        {"v3", Json::array({1, 2, 3})},
        {"v4", Json::array({0.25, 0.5, 0.75, 1})},
        {"q", Json::array({30, 45, 10})},
        {"c", "#FF8000"},
        {"c", "#10203040"},
        {"c", Json::array({0.1, 0.2, 0.3, 1})},
        {"mood", "Sleepy"},
        {"floats", Json::array({1, 2.5, -3})},
        {"names", Json::array({"a", "b"})},
        {"flags", Json::array({true, false, true})},
        {"moods", Json::array({"Angry", "Calm"})},
        {"spring", Json({{"force", 3}, {"direction", {1, 0, 0}}, {"steps", {1, 2}}})},
        {"springs", Json::array({Json({{"force", 1}, {"direction", {0, 0, 1}}, {"steps", Json::array()}})})},
        {"level", 9},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(field + " = " + value.dump());
        ErrorCapture errors;
        // A new object for each case, so that no value can be left over from the case before it.
        AllKinds a;
        ReadContext ctx("content/test.json");
        EXPECT_TRUE(Read(a, Json{{field, value}}, ctx));
        EXPECT_TRUE(errors.lines.empty()) << errors.All();
        // A field missing from the output would read as null here and fail the comparison.
        EXPECT_EQ(Write(a)[field], value);
    }
}

TEST_F(RegistryTest, ReadValuesLandInTheirMembers) {
    AllKinds a;
    ReadContext ctx("content/test.json");
    ASSERT_TRUE(Read(a, Json::parse(R"({"i": 5, "q": [0, 90, 0], "c": "#FF000080", "mood": "Angry",
        "spring": {"force": 2}, "flags": [true], "level": 4})"),
                     ctx));
    EXPECT_EQ(a.i, 5);
    // Compares the angle between the rotations instead of their components, because a quaternion
    // and its negative describe the same rotation.
    EXPECT_NEAR(AngleBetween(a.q, EulerToQuat({0, 90, 0})), 0.f, 1e-3f);
    // The last two digits of the colour are the alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(a.c.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(a.mood, Mood::Angry);
    EXPECT_EQ(a.spring.force, 2.f);
    EXPECT_EQ(a.spring.direction, Vec3(0, 1, 0));  // unmentioned struct fields keep their defaults
    EXPECT_EQ(a.flags, std::vector<bool>{true});
    EXPECT_EQ(a.level(), 4);
    // The property is set through its setter, and exactly once per read.
    EXPECT_EQ(a.setLevelCalls, 1);
}

TEST_F(RegistryTest, DefaultsComeFromADefaultConstructedInstance) {
    const Json& d = Type().Defaults();
    EXPECT_EQ(d["i"], 7);
    EXPECT_EQ(d["s"], "default");
    EXPECT_EQ(d["v2"], Json::array({1, 2}));
    // Full alpha is left out of the written form, so opaque white has six digits.
    EXPECT_EQ(d["c"], "#FFFFFF");
    EXPECT_EQ(d["mood"], "Calm");
    EXPECT_EQ(d["level"], 1);
    // An empty reference is written as an explicit null; the field is not left out.
    EXPECT_TRUE(d["peer"].is_null());
    EXPECT_EQ(d["spring"]["force"], 10);
}

TEST_F(RegistryTest, WrongValuesAreOneErrorEachAndKeepTheDefault) {
    struct Case {
        std::string field;
        Json value;
        // message is only a part of the expected text; the file and field in front of it are
        // checked separately.
        std::string message;
    };
    // The two large integers are 2^32 + 1 and its negative. Cut down to 32 bits they would become
    // 1 and -1, which look like valid input, so the range has to be checked before narrowing.
    // -3.5e38 lies just beyond the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"b", 1, "expected true or false, got an integer"},
        {"i", 1.5, "expected an integer, got a number with a fraction"},
        {"i", "7", "expected an integer, got a string"},
        {"u", -1, "expected a non-negative integer"},
        {"f", "fast", "expected a number, got a string"},
        // Fits a double, not a float: it would turn into infinity in a transform.
        {"f", 1e39, "1e+39 is out of range for a float"},
        {"f", -3.5e38, "is out of range for a float"},
        {"i", 4294967297LL, "integer out of range"},
        {"i", -4294967297LL, "integer out of range"},
        {"s", 3, "expected a string, got an integer"},
        {"v3", Json::array({1, 2}), "expected a list of numbers of 3, got 2 values"},
        {"q", Json::array({1, 2, 3, 4}), "Euler degrees"},
        {"c", "#GG0000", "is not a colour"},
        {"mood", "Happy", "unknown Mood value \"Happy\" (expected one of Calm, Angry, Sleepy)"},
        {"spring", 5, "expected an object, got an integer"},
        {"floats", "x", "expected a list, got a string"},
        {"level", "high", "expected an integer, got a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + " = " + c.value.dump());
        ErrorCapture errors;
        AllKinds a;
        // A snapshot of all fields, not just the one under test, so a stray change elsewhere is
        // noticed too.
        const Json before = Write(a);
        ReadContext ctx("content/Prefabs/Thing.json", nullptr, "components[0]");
        EXPECT_FALSE(Read(a, Json{{c.field, c.value}}, ctx));
        ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
        EXPECT_EQ(errors.lines[0].rfind("content/Prefabs/Thing.json: components[0]." + c.field + ": ", 0), 0u)
            << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.message), std::string::npos) << errors.lines[0];
        // A rejected value must leave nothing half done: the two numbers given for v3, for
        // example, may not overwrite its first two components.
        EXPECT_EQ(Write(a), before);
        // The bad level is refused before the setter is called, so setters see only converted
        // values.
        EXPECT_EQ(a.setLevelCalls, 0);
    }
}

TEST_F(RegistryTest, ABadListElementStaysDefaultAndTheOthersAreRead) {
    ErrorCapture errors;
    AllKinds a;
    ReadContext ctx("content/t.json");
    Read(a, Json::parse(R"({"floats": [1, "two", 3], "moods": ["Angry", "Nope"]})"), ctx);
    // The failed element keeps its slot, so the list still has three entries and the 3 stays at
    // index 2. Dropping it would shift the later elements.
    EXPECT_EQ(a.floats, (std::vector<float>{1, 0, 3}));
    EXPECT_EQ(a.moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("content/t.json: floats[1]: expected a number"), std::string::npos);
    EXPECT_NE(errors.lines[1].find("content/t.json: moods[1]: unknown Mood value"), std::string::npos);
}

TEST_F(RegistryTest, UnknownFieldIsReportedAndTheRestIsRead) {
    ErrorCapture errors;
    AllKinds a;
    ReadContext ctx("content/t.json", nullptr, "components[2]");
    // False here means that something was reported, not that nothing was read: i still receives
    // its 3.
    EXPECT_FALSE(Read(a, Json::parse(R"({"speeed": 1, "i": 3})"), ctx));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "content/t.json: components[2].speeed: AllKinds has no field \"speeed\"");
    EXPECT_EQ(a.i, 3);
}

TEST_F(RegistryTest, LocalReferencesOutsideTemplatesAreErrors) {
    ErrorCapture errors;
    AllKinds a;
    ReadContext ctx("content/t.json");
    // objectRef is null in the file, which is a valid empty reference, so the only error is the
    // one for peer.
    Read(a, Json::parse(R"({"peer": "#other", "objectRef": null})"), ctx);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("peer: \"#other\": local references work only inside templates"),
              std::string::npos);
}

TEST_F(RegistryTest, DerivedTypesInheritBaseFieldsBaseFirst) {
    const TypeInfo* derived = ComponentRegistry::Get().Find("DerivedProbe");
    ASSERT_NE(derived, nullptr);
    std::vector<std::string> names;
    // AllFields puts what Probe describes ahead of extra, the field DerivedProbe adds.
    for (const FieldInfo* f : derived->AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"label", "value", "other", "extra"}));

    DerivedProbe p;
    ReadContext ctx("content/t.json");
    // One call fills both levels: label belongs to the base and extra to the derived type.
    EXPECT_TRUE(ComponentRegistry::Get().ReadFields(*derived, derived->SelfOf(&p),
                                                    Json::parse(R"({"label": "L", "extra": 2})"), ctx));
    EXPECT_EQ(p.label, "L");
    EXPECT_EQ(p.extra, 2.f);

    // .Inherits<Base>() does the same for a concrete type over an abstract base.
    const TypeInfo* concrete = ComponentRegistry::Get().Find("ConcreteThing");
    ASSERT_NE(concrete->FindField("shared"), nullptr);
    EXPECT_EQ(concrete->Defaults()["shared"], 0);
}

// Types whose setters log their order, registered by the test itself (base after derived).
std::vector<std::string>& SetterCalls() {
    static std::vector<std::string> calls;
    return calls;
}
struct OrderedBase {
    int a = 0;
    int GetA() const { return a; }
    void SetA(int v) { a = v, SetterCalls().push_back("a"); }
};
// d has no setter; it is registered below as a plain field and so never appears in the log.
struct Ordered : OrderedBase {
    int b = 0, c = 0, d = 0;
    int GetB() const { return b; }
    void SetB(int v) { b = v, SetterCalls().push_back("b"); }
    int GetC() const { return c; }
    void SetC(int v) { c = v, SetterCalls().push_back("c"); }
};

TEST_F(RegistryTest, FieldsAreReadInTheTypesOrderAndFieldsRegisteredLaterAreRead) {
    auto& r = ComponentRegistry::Get();
    // Names OrderedBase as the base before that type is registered. c is registered ahead of b,
    // against both the struct and the file, so the log shows which order is followed.
    r.RegisterStruct<Ordered, OrderedBase>("OrderedThing")
        .Property("c", &Ordered::GetC, &Ordered::SetC)
        .Property("b", &Ordered::GetB, &Ordered::SetB);
    const TypeInfo& type = *r.Find("OrderedThing");
    const Json file = Json::parse(R"({"a": 1, "b": 2, "c": 3, "d": 4})");
    // Clears the log first, so it holds the setter calls of this read alone.
    const auto read = [&](Ordered& o) {
        SetterCalls().clear();
        ReadContext ctx("content/t.json");
        return r.ReadFields(type, &o, file, ctx);
    };
    {
        ErrorCapture errors;
        Ordered o;
        EXPECT_FALSE(read(o)) << "the base is not registered yet: its field is unknown";
        EXPECT_EQ(SetterCalls(), (std::vector<std::string>{"c", "b"}))
            << "registration order, not the file's";
        EXPECT_EQ(errors.lines,
                  (std::vector<std::string>{"content/t.json: a: OrderedThing has no field \"a\"",
                                            "content/t.json: d: OrderedThing has no field \"d\""}));
    }
    // The base, registered afterwards, comes first; a field added later is read too.
    r.RegisterStruct<OrderedBase>("OrderedBase").Property("a", &OrderedBase::GetA, &OrderedBase::SetA);
    // Extends a description that has already been used for a read. A field list kept from that
    // first read would miss both d and the inherited a.
    TypeBuilder<Ordered>(const_cast<TypeInfo&>(type)).Field("d", &Ordered::d);
    {
        ErrorCapture errors;
        Ordered o;
        EXPECT_TRUE(read(o)) << errors.All();
        // a moves to the front although its type was registered last: the base goes first
        // regardless of registration time.
        EXPECT_EQ(SetterCalls(), (std::vector<std::string>{"a", "c", "b"}));
        EXPECT_EQ(o.a + o.b + o.c, 6);
        EXPECT_EQ(o.d, 4);
    }
}

TEST_F(RegistryTest, DerivedFromFindsRegisteredSubclasses) {
    auto names = [](const std::vector<const TypeInfo*>& types) {
        std::vector<std::string> out;
        for (auto* t : types) out.push_back(t->name());
        return out;
    };
    auto& r = ComponentRegistry::Get();
    // The result includes the type asked for, not just the types below it.
    EXPECT_EQ(names(r.DerivedFrom<Probe>()), (std::vector<std::string>{"Probe", "DerivedProbe"}));
    EXPECT_EQ(names(r.DerivedFrom<AbstractThing>()), (std::vector<std::string>{"ConcreteThing"}));
    // Abstract types are left out by default; passing false brings them in.
    EXPECT_EQ(names(r.DerivedFrom<AbstractThing>(false)),
              (std::vector<std::string>{"AbstractThing", "ConcreteThing"}));
    EXPECT_EQ(names(r.DerivedFrom<TestRecord>()), (std::vector<std::string>{"TestRecord", "TestListRecord"}));
}

TEST_F(RegistryTest, ComponentsAreCreatedByNameWithTheirFrameHooks) {
    GameObject* go = GameObject::Create("holder");
    Component* c = ComponentRegistry::Get().AddComponent(*go, "Probe");
    ASSERT_NE(dynamic_cast<Probe*>(c), nullptr);
    EXPECT_STREQ(c->typeName(), "Probe");
    // The question mark and 0 are the probe's values before anything is read into it. Only the
    // first call is compared.
    EXPECT_EQ(Probe::Calls().front(), "Awake ? 0 other=null");  // added to an active object: awake at once
    // The three refusals differ in cause: an abstract type cannot be created, a record is not a
    // component, and the last name is unknown. All give null.
    EXPECT_EQ(ComponentRegistry::Get().AddComponent(*go, "AbstractThing"), nullptr);
    EXPECT_EQ(ComponentRegistry::Get().AddComponent(*go, "TestRecord"), nullptr);
    EXPECT_EQ(ComponentRegistry::Get().AddComponent(*go, "Nope"), nullptr);
}

TEST_F(RegistryTest, FieldDescriptionsNameKindTypeAndDoc) {
    const FieldInfo* f = Type().FindField("f");
    EXPECT_EQ(f->kind, FieldKind::Float);
    EXPECT_EQ(f->doc, "metres");
    // The name is put together from the container and its element type, and references likewise
    // name their target.
    EXPECT_EQ(Type().FindField("springs")->typeName(), "list<SpringSettings>");
    EXPECT_EQ(Type().FindField("peer")->typeName(), "ref<AllKinds>");
    EXPECT_EQ(Type().FindField("recordRef")->typeName(), "asset<TestRecord>");
    EXPECT_EQ(Type().FindField("mood")->typeName(), "Mood");
    EXPECT_TRUE(Type().FindField("level")->isProperty);
}

}  // namespace
}  // namespace engine::test
