/*
 * Ties plain C++ test types to the component registry by name, so that tests can fill them from
 * JSON, and wraps that in two layers of fixture. AssetsTest registers the types, mutes the console
 * and empties the call list shared by the probes before each test. ContentTest adds a folder of
 * its own and points the default resource store at it until the test ends. ErrorCapture is
 * independent of the fixtures and can be created in a test around the calls whose errors matter.
 */
#pragma once
// Shared fixtures for the assets tests: a few registered test types covering every field kind,
// a capture of error log lines, and a temporary content folder written from the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace engine::test {

enum class Mood { Calm, Angry, Sleepy };

struct SpringSettings {
    float force = 10.f;
    Vec3 direction{0.f, 1.f, 0.f};
    std::vector<int> steps;
};

/// A data record.
class TestRecord : public Asset {
public:
    std::string ID;
    int SortPriority = 0;
    std::shared_ptr<TestRecord> next;  // records that reference records
};
/// A record deriving from another (inherits its fields).
class TestListRecord : public TestRecord {
public:
    std::vector<std::shared_ptr<TestRecord>> Datas;
};
// Derives straight from Asset, so it is not a TestRecord and does not fit where one is expected.
class OtherRecord : public Asset {
public:
    float weight = 1.f;
};
/// A record with free-form JSON: a table of names to numbers.
class TableRecord : public Asset {
public:
    std::vector<std::pair<std::string, float>> rows;
};

/// One field of every kind.
class AllKinds : public Component {
public:
    bool b = false;
    // Defaults other than zero let a test tell a field that the data left alone from one that was
    // set to zero.
    int i = 7;
    unsigned u = 3;
    float f = 0.5f;
    double d = 0.25;
    std::string s = "default";
    Vec2 v2{1.f, 2.f};
    Vec3 v3{0.f};
    Vec4 v4{0.f};
    Quat q = IdentityQuat();
    Color c = Color::White();
    Mood mood = Mood::Calm;
    std::vector<float> floats;
    std::vector<std::string> names;
    std::vector<bool> flags;
    std::vector<Mood> moods;
    SpringSettings spring;
    std::vector<SpringSettings> springs;
    WeakRef<GameObject> objectRef;
    // Raw pointers here own nothing and do not notice when their target is destroyed, unlike the
    // weak references beside them.
    GameObject* rawObject = nullptr;
    Transform* transformRef = nullptr;
    AllKinds* peer = nullptr;
    WeakRef<AllKinds> weakPeer;
    std::vector<AllKinds*> peers;
    std::shared_ptr<TestRecord> record;
    AssetRef<TestRecord> recordRef;
    // Does not keep the record alive; something else has to own it for as long as this is used.
    TestRecord* rawRecord = nullptr;

    int level() const { return level_; }
    void SetLevel(int v) {
        level_ = v;
        // Counting the calls lets a test prove that a value came in through the setter and was not
        // written directly to the private field.
        ++setLevelCalls;
    }
    int setLevelCalls = 0;

private:
    int level_ = 1;
};

/// Logs its lifecycle with the values it sees, for order and "Awake sees filled fields" checks.
class Probe : public Component {
public:
    // One list for all probes, derived ones included, so the order between objects can be checked.
    // It outlives a test, which is why AssetsTest::SetUp clears it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    std::string label = "?";
    int value = 0;
    Probe* other = nullptr;
    // Records the values as they are at this moment: label "a", value 3 and no other probe give
    // "Awake a 3 other=null".
    void Awake() override {
        Calls().push_back("Awake " + label + " " + std::to_string(value) +
                          " other=" + (other ? other->label : "null"));
    }
    void OnEnable() override { Calls().push_back("OnEnable " + label); }
    void Start() override { Calls().push_back("Start " + label); }
};
class DerivedProbe : public Probe {
public:
    float extra = 0.f;
};
// Cannot be instantiated because of the pure virtual method; it is registered all the same, so
// that its field is known to derived types.
class AbstractThing : public Component {
public:
    virtual void Do() = 0;
    int shared = 0;
};
class ConcreteThing : public AbstractThing {
public:
    void Do() override {}
};

// Runs before each test, so the registry has to accept the same types being registered again. A
// new field in a test type also needs a line here to be known by name.
inline void RegisterTestTypes() {
    auto& r = ComponentRegistry::Get();
    r.RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    r.RegisterStruct<SpringSettings>("SpringSettings")
        .Field("force", &SpringSettings::force, "newtons")
        .Field("direction", &SpringSettings::direction)
        .Field("steps", &SpringSettings::steps);
    r.Register<TestRecord>("TestRecord")
        .Field("ID", &TestRecord::ID)
        .Field("SortPriority", &TestRecord::SortPriority)
        .Field("next", &TestRecord::next);
    // The second template argument names the base, which links this type to the fields registered
    // for TestRecord.
    r.Register<TestListRecord, TestRecord>("TestListRecord").Field("Datas", &TestListRecord::Datas);
    r.Register<OtherRecord>("OtherRecord").Field("weight", &OtherRecord::weight, "kilograms");
    r.Register<TableRecord>("TableRecord")
        .ReadWith([](TableRecord& self, const Json& json, ReadContext& ctx) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                // This key names the asset's type and is not a row of the table.
                if (it.key() == "type") continue;
                // Must stay a named variable: it keeps the key in the context while the value is
                // read, and a temporary would end before that.
                auto scope = ctx.Key(it.key());
                float value = 0.f;
                // A value that cannot be read loses only its own row; the remaining keys are still
                // read and the record still counts as read.
                if (ReadValue(value, *it, ctx)) self.rows.emplace_back(it.key(), value);
            }
            return true;
        });
    r.Register<AllKinds>("AllKinds")
        .Field("b", &AllKinds::b)
        .Field("i", &AllKinds::i)
        .Field("u", &AllKinds::u)
        .Field("f", &AllKinds::f, "metres")
        .Field("d", &AllKinds::d)
        .Field("s", &AllKinds::s)
        .Field("v2", &AllKinds::v2)
        .Field("v3", &AllKinds::v3)
        .Field("v4", &AllKinds::v4)
        .Field("q", &AllKinds::q)
        .Field("c", &AllKinds::c)
        .Field("mood", &AllKinds::mood)
        .Field("floats", &AllKinds::floats)
        .Field("names", &AllKinds::names)
        .Field("flags", &AllKinds::flags)
        .Field("moods", &AllKinds::moods)
        .Field("spring", &AllKinds::spring)
        .Field("springs", &AllKinds::springs)
        .Field("objectRef", &AllKinds::objectRef)
        .Field("rawObject", &AllKinds::rawObject)
        .Field("transformRef", &AllKinds::transformRef)
        .Field("peer", &AllKinds::peer)
        .Field("weakPeer", &AllKinds::weakPeer)
        .Field("peers", &AllKinds::peers)
        .Field("record", &AllKinds::record)
        .Field("recordRef", &AllKinds::recordRef)
        .Field("rawRecord", &AllKinds::rawRecord)
        .Property("level", &AllKinds::level, &AllKinds::SetLevel, "a property with a setter");
    r.Register<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("value", &Probe::value)
        .Field("other", &Probe::other);
    r.Register<DerivedProbe, Probe>("DerivedProbe").Field("extra", &DerivedProbe::extra);
    r.Register<AbstractThing>("AbstractThing").Field("shared", &AbstractThing::shared);
    // States the base in a separate call instead of a template argument; the type adds no fields
    // of its own.
    r.Register<ConcreteThing>("ConcreteThing").Inherits<AbstractThing>();
}

/// Collects error lines written to the log while it lives.
class ErrorCapture {
public:
    ErrorCapture()
        : connection_(Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) lines.emplace_back(line);
          })) {}
    std::vector<std::string> lines;
    // Ends each line with a line break and gives an empty string when there were no errors, handy
    // as a failure message.
    std::string All() const {
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }

private:
    // Declared after the list of lines, so it is created after it and destroyed before it.
    Connection connection_;
};

/// A content folder in the temp directory, removed at the end of the test.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // folders within one: the second folder of process 4242 is obby_assets_4242_2.
        root_ = std::filesystem::temp_directory_path() /
                ("obby_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // A process id can be used again, so a folder of the same name may remain from a run that
        // was cut short.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor; a folder that cannot be removed is simply left.
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        // Lets a test write nested paths such as "a/b.json" without creating the folders first.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line breaks exactly as given. The temporary stream closes with the
        // statement, so the file can be read once Write returns; an existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

/// A fresh scene per test, test types registered, logs quiet on the console.
class AssetsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterTestTypes();
        Log::SetConsoleEnabled(false);
        Probe::Calls().clear();
    }
    void TearDown() override {
        // Switches the console on whatever its setting was before the test.
        Log::SetConsoleEnabled(true);
        SceneTest::TearDown();
    }
};

/// AssetsTest with the default store pointed at a temporary content folder.
class ContentTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Read before the root is replaced, or the old one could not be restored.
        previousRoot_ = ResourceStore::Default().contentRoot();
        ResourceStore::Default().SetContentRoot(content.root());
    }
    void TearDown() override {
        // The folder is removed only when the fixture is destroyed, after TearDown, so by then the
        // store no longer points at it.
        ResourceStore::Default().SetContentRoot(previousRoot_);
        AssetsTest::TearDown();
    }
    TempContent content;

private:
    std::string previousRoot_;
};

}  // namespace engine::test
