// Data records: typed loads with type checks, records referencing records, sharing by path,
// inline records, text files, and loads that do not block.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace engine::test {
namespace {

// The tests load files by path without extension and compare the returned pointers, since two
// equal pointers prove that one record is shared. Worlds lists W1 and W2, and W1 names W2 as its
// next, so a single load pulls in all three. Problems are not thrown: a failed load returns null
// and its message lands in the ErrorCapture that is alive at that moment, so the capture is
// created before the loads it observes.
class RecordTest : public ContentTest {
protected:
    // Only writes the files and loads none of them, so a test can still add or link files before
    // its first load.
    void SetUp() override {
        ContentTest::SetUp();
        content.Write("Datas/_List/Worlds.json",
                      R"({"type": "TestListRecord", "ID": "worlds", "Datas": ["Datas/W1", "Datas/W2"]})");
        content.Write("Datas/W1.json",
                      R"({"type": "TestRecord", "ID": "w1", "SortPriority": 1, "next": "Datas/W2"})");
        content.Write("Datas/W2.json", R"({"type": "TestRecord", "ID": "w2"})");
        content.Write("Datas/Other.json", R"({"type": "OtherRecord", "weight": 2.5})");
    }
};

TEST_F(RecordTest, RecordsLoadByPathAreSharedAndReferenceEachOther) {
    auto worlds = Resources::Load<TestListRecord>("Datas/_List/Worlds");
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->name(), "Worlds");  // the asset name is the file name
    EXPECT_EQ(worlds->path(), "Datas/_List/Worlds");
    EXPECT_EQ(worlds->ID, "worlds");
    ASSERT_EQ(worlds->Datas.size(), 2u);
    auto w1 = worlds->Datas[0];
    auto w2 = worlds->Datas[1];
    EXPECT_EQ(w1->ID, "w1");
    EXPECT_EQ(w1->SortPriority, 1);
    // W2 is reached along two routes, through the list and through the next of W1, and both must
    // give the same object.
    EXPECT_EQ(w1->next, w2);
    EXPECT_EQ(Resources::Load<TestRecord>("Datas/W1"), w1);
    EXPECT_EQ(Resources::Load<TestListRecord>("Datas/_List/Worlds"), worlds);
}

TEST_F(RecordTest, ACycleOfReferencesResolvesToTheSameRecords) {
    content.Write("Datas/Ping.json", R"({"type": "TestRecord", "ID": "ping", "next": "Datas/Pong"})");
    content.Write("Datas/Pong.json", R"({"type": "TestRecord", "ID": "pong", "next": "Datas/Ping"})");
    auto ping = Resources::Load<TestRecord>("Datas/Ping");
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(ping->next, nullptr);
    EXPECT_EQ(ping->next->ID, "pong");
    // Reading Ping loads Pong, which asks for Ping while Ping is still being read. The loader has
    // to hand out the record already in progress; starting a fresh load each time would never end.
    EXPECT_EQ(ping->next->next, ping);
    ping->next->next.reset();  // shared both ways: break the loop so the records can go
}

TEST_F(RecordTest, TypeChecksReturnNullptrWithAnErrorOrLetTheCallerTest) {
    ErrorCapture errors;
    // A base type accepts the derived record; another type is refused with an error.
    EXPECT_NE(Resources::Load<TestRecord>("Datas/_List/Worlds"), nullptr);
    EXPECT_EQ(Resources::Load<OtherRecord>("Datas/_List/Worlds"), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0],
              "content/Datas/_List/Worlds.json: type: holds a TestListRecord, not a OtherRecord");

    // "Store it as a list if it is one, otherwise none": no error, the caller tests the type.
    std::shared_ptr<Asset> any = Resources::Load<Asset>("Datas/Other");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TestListRecord>(any), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<OtherRecord>(any), nullptr);
    // Still the one line from the refused load above. Asking for the base type Asset accepts what
    // the file holds, and the failed cast is the caller's own test, so neither adds an error.
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(RecordTest, BadRecordsAreReportedAndTheRestIsRead) {
    // Holds two faults and one good field: ID has the wrong kind of value, color is unknown, and
    // SortPriority must still be read.
    content.Write("Datas/Bad.json", R"({"type": "TestRecord", "ID": 5, "SortPriority": 3, "color": "red"})");
    content.Write("Datas/Unknown.json", R"({"type": "Mystery"})");
    content.Write("Datas/Broken.json", R"({"type": "TestRecord",, })");
    content.Write("Datas/Template.json", R"({"components": []})");
    ErrorCapture errors;
    auto bad = Resources::Load<TestRecord>("Datas/Bad");
    ASSERT_NE(bad, nullptr);
    // The rejected number leaves ID at its default, the empty string, and the record is still
    // returned.
    EXPECT_EQ(bad->ID, "");
    EXPECT_EQ(bad->SortPriority, 3);
    EXPECT_EQ(Resources::Load<Asset>("Datas/Unknown"), nullptr);
    EXPECT_EQ(Resources::Load<Asset>("Datas/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Asset>("Datas/Template"), nullptr);
    EXPECT_EQ(Resources::Load<Asset>("Datas/Missing"), nullptr);
    // Two lines come from Bad, which loads in spite of them, and one from each of the four loads
    // that return null.
    ASSERT_EQ(errors.lines.size(), 6u) << errors.All();
    // The unknown name is reported before the bad ID, although ID stands earlier in the file:
    // field names are checked before values are read.
    EXPECT_EQ(errors.lines[0], "content/Datas/Bad.json: color: TestRecord has no field \"color\"");
    EXPECT_EQ(errors.lines[1], "content/Datas/Bad.json: ID: expected a string, got an integer");
    EXPECT_EQ(errors.lines[2],
              "content/Datas/Unknown.json: type: \"Mystery\" is not a registered record type");
    // Only the start of the message is compared, because the rest is the parser's own wording.
    // Column 23 is the second comma: the type name ends at column 21 and the first comma is column
    // 22.
    EXPECT_EQ(errors.lines[3].rfind("content/Datas/Broken.json: line 1, column 23: syntax error", 0), 0u)
        << errors.lines[3];
    EXPECT_EQ(
        errors.lines[4],
        "content/Datas/Template.json: \"Datas/Template\" holds a template or plain data, not a record with a "
        "\"type\"");
    EXPECT_EQ(errors.lines[5], "content/Datas/Missing.json: no asset at \"Datas/Missing\"");
}

TEST_F(RecordTest, InlineRecordsAndTextFiles) {
    RegisterAssetTypes();
    content.Write(
        "Datas/Inline.json",
        R"({"type": "TestListRecord", "Datas": [{"type": "TestRecord", "ID": "inline"}, "Datas/W2"]})");
    content.Write("Texts/Credits.txt", "made by us\n");
    auto list = Resources::Load<TestListRecord>("Datas/Inline");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Datas.size(), 2u);
    EXPECT_EQ(list->Datas[0]->ID, "inline");
    // A record written in place has no file of its own, so its path is empty. Its neighbour in the
    // list is given as a path and loads from its file, and both forms may be mixed in one list.
    EXPECT_EQ(list->Datas[0]->path(), "");
    EXPECT_EQ(list->Datas[1]->ID, "w2");
    auto text = Resources::Load<TextAsset>("Texts/Credits");
    ASSERT_NE(text, nullptr);
    // The text is kept as it is in the file, including the final line break.
    EXPECT_EQ(text->text, "made by us\n");
    EXPECT_EQ(text->name(), "Credits");
}

TEST_F(RecordTest, LinksThatLeaveTheContentFolderAreRefused) {
    namespace fs = std::filesystem;
    TempContent elsewhere;
    elsewhere.Write("secret.json", R"({"type": "TestRecord", "ID": "outside"})");
    content.Write("Datas/Inside.json", R"({"type": "TestRecord", "ID": "inside"})");
    fs::create_symlink(fs::path(content.root()) / "Datas/Inside.json",
                       fs::path(content.root()) / "Datas/Alias.json");
    fs::create_symlink(fs::path(elsewhere.root()) / "secret.json",
                       fs::path(content.root()) / "Datas/Out.json");
    // Links a whole folder, so files below it are reached through an ordinary name inside a linked
    // directory. The file in deep, written afterwards, shows up through the same link.
    fs::create_directory_symlink(elsewhere.root(), fs::path(content.root()) / "Linked");
    fs::create_directory_symlink(fs::path(content.root()) / "Datas", fs::path(content.root()) / "Mirror");
    elsewhere.Write("deep/secret.json", R"({"type": "TestRecord", "ID": "outside"})");

    ErrorCapture errors;
    // Files and folders that link within the content folder are fine, read through either name.
    for (const char* path : {"Datas/Alias", "Mirror/Inside", "Mirror/Alias"}) {
        SCOPED_TRACE(path);
        auto alias = Resources::Load<TestRecord>(path);
        ASSERT_NE(alias, nullptr) << errors.All();
        EXPECT_EQ(alias->ID, "inside");
    }
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    // The link is the file itself in the first path, its folder in the second and a folder further
    // up in the third. Looking only at the last part of a path would miss the last two.
    for (const char* path : {"Datas/Out", "Linked/secret", "Linked/deep/secret"}) {
        SCOPED_TRACE(path);
        // Starts the count again, so that exactly one error is expected for each path.
        errors.lines.clear();
        EXPECT_EQ(Resources::Load<TestRecord>(path), nullptr);
        ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
        EXPECT_NE(errors.lines[0].find("links outside the content folder"), std::string::npos)
            << errors.lines[0];
        // The closing quote matters: the message itself contains the word outside, while the ID
        // from the file would appear with a quote right after it.
        EXPECT_EQ(errors.lines[0].find("outside\""), std::string::npos) << "nothing of the file is echoed";
    }
}

TEST_F(RecordTest, TypesWithTheirOwnReaderGetTheWholeObject) {
    content.Write("Datas/Table.json", R"({"type": "TableRecord", "a": 1, "b": "two", "c": 3})");
    ErrorCapture errors;
    auto table = Resources::Load<TableRecord>("Datas/Table");
    ASSERT_NE(table, nullptr);
    // The bad row b is dropped and the rows around it are kept. The type entry does not become a
    // row, and a and c raise no unknown-field errors.
    EXPECT_EQ(table->rows, (std::vector<std::pair<std::string, float>>{{"a", 1.f}, {"c", 3.f}}));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "content/Datas/Table.json: b: expected a number, got a string");
}

TEST_F(RecordTest, AsyncLoadCompletesOnTheNextFrameWithTheBlockingResult) {
    content.Write("Prefabs/Thing.json", R"({"components": [{"type": "AllKinds", "record": "Datas/W1"}]})");
    auto worldsRequest = Resources::LoadAsync<TestListRecord>("Datas/_List/Worlds");
    auto thingRequest = Resources::LoadAsync<AllKinds>("Prefabs/Thing");
    // Both requests are still pending right after the call, and asset() is null until they finish,
    // so a caller has to wait for isDone().
    EXPECT_FALSE(worldsRequest->isDone());
    EXPECT_FALSE(thingRequest->isDone());
    EXPECT_EQ(worldsRequest->asset(), nullptr);
    // Polled once per frame, as a routine would.
    int frames = 0;
    // The limit of ten frames turns a request that never finishes into a failed check instead of
    // an endless loop.
    while (!(worldsRequest->isDone() && thingRequest->isDone()) && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(worldsRequest->progress(), 1.f);
    // The finished request holds the same shared record that a blocking load returns, not a second
    // reading of the file.
    EXPECT_EQ(worldsRequest->asset(), Resources::Load<TestListRecord>("Datas/_List/Worlds"));
    EXPECT_EQ(worldsRequest->asset()->Datas[0]->ID, "w1");
    ASSERT_NE(thingRequest->asset(), nullptr);
    // Asking for a component type yields the component on the loaded template, as the blocking
    // form does.
    EXPECT_EQ(thingRequest->asset(), Resources::Load<AllKinds>("Prefabs/Thing"));
    EXPECT_EQ(thingRequest->asset()->record, Resources::Load<TestRecord>("Datas/W1"));
    // A template request does not outlive its template.
    Resources::UnloadAll();
    // The request gives null once the template is gone, so it must not hold on to a bare pointer
    // to it.
    EXPECT_EQ(thingRequest->asset(), nullptr);
}

TEST_F(RecordTest, AsyncLoadOfMissingOrWrongTypeEndsDoneAndEmpty) {
    ErrorCapture errors;
    auto missing = Resources::LoadAsync<TestRecord>("Datas/Nothing");
    auto wrong = Resources::LoadAsync<OtherRecord>("Datas/W1");
    Frames(1);
    // isDone() says only that the work has ended. Success shows in asset(), which stays null for a
    // missing file and for a wrong type alike.
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(wrong->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_EQ(wrong->asset(), nullptr);
    // The messages come in the order of the requests, and are worded as for blocking loads.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "content/Datas/Nothing.json: no asset at \"Datas/Nothing\"",
                                "content/Datas/W1.json: type: holds a TestRecord, not a OtherRecord",
                            }));
}

}  // namespace
}  // namespace engine::test
