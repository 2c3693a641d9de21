// Systems run by their named place within a stage, whatever order they were added in.
#include "CoreTestSupport.h"

namespace engine::test {
namespace {

class FrameLoopTest : public SceneTest {};

TEST_F(FrameLoopTest, SystemsRunByTheirPlaceNotByWhoCameFirst) {
    CallLog calls;
    auto log = [&calls](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    FrameLoop& loop = FrameLoop::Get();
    std::vector<Connection> systems;
    systems.push_back(loop.AddSystem(LoopStage::Input, log("unplaced")));
    systems.push_back(loop.AddSystem(LoopStage::Input, SystemOrder::Haptics, log("haptics")));
    systems.push_back(loop.AddSystem(LoopStage::Input, SystemOrder::AssetDelivery, log("assets")));
    systems.push_back(loop.AddSystem(LoopStage::FixedStep, SystemOrder::FixedTweens, log("fixed tweens")));
    systems.push_back(loop.AddSystem(LoopStage::FixedStep, SystemOrder::PhysicsStep, log("physics")));
    systems.push_back(loop.AddSystem(LoopStage::Input, SystemOrder::InputDevices, log("input")));
    systems.push_back(loop.AddSystem(LoopStage::Input, SystemOrder::AssetDelivery, log("assets 2")));
    Connection late;
    // Added while its stage runs: from the next frame on, in its place; removed: never again.
    systems.push_back(loop.AddSystem(LoopStage::Input, SystemOrder::PhysicsQueryReset, [&] {
        calls.push_back("reset");
        if (!late.IsConnected())
            late = loop.AddSystem(LoopStage::Input, SystemOrder::InputDevices, log("input 2"));
        systems[1].Disconnect();  // haptics, later in this same stage
    }));
    Frames(1, 0.02);
    EXPECT_EQ(calls,
              (CallLog{"input", "reset", "assets", "assets 2", "unplaced", "physics", "fixed tweens"}));
    calls.clear();
    Frames(1, 0.02);
    EXPECT_EQ(calls, (CallLog{"input", "input 2", "reset", "assets", "assets 2", "unplaced", "physics",
                              "fixed tweens"}));
}

}  // namespace
}  // namespace engine::test
