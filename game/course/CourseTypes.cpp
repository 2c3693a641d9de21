#include "game/course/CourseTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/LoopType.h"
#include "game/course/BasePointCreator.h"
#include "game/course/BizierPointCreator.h"
#include "game/course/BizierRouteObby.h"
#include "game/course/BoxRemovalC2.h"
#include "game/course/DeadlyStream.h"
#include "game/course/DisableObjectGround.h"
#include "game/course/DisapearGround.h"
#include "game/course/FollowCameraObjectC2.h"
#include "game/course/GlassC2.h"
#include "game/course/LevelEditC2.h"
#include "game/course/MapEditC2.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/PointCreationC2.h"
#include "game/course/SimplePointCreator.h"
#include "game/course/SpiralSortC2.h"
#include "game/course/TrapGround.h"
#include "game/course/UpDownObject.h"

namespace {

void RegisterGrounds(engine::ComponentRegistry& registry) {
    registry.Register<TrapGround>("TrapGround");
    registry.Register<DeadlyStream>("DeadlyStream");
    registry.Register<DisapearGround>("DisapearGround")
        .Field("disapearEffect", &DisapearGround::disapearEffect,
               "poolable effect template spawned where it vanishes");
    registry.Register<GlassC2>("GlassC2")
        .Field("_renderer", &GlassC2::_renderer, "the pane's renderer, whose material fades; #id")
        .Field("brokenGlass", &GlassC2::brokenGlass, "poolable shards template spawned when it breaks")
        .Field("timeFade", &GlassC2::timeFade, "seconds of game time of the fade before it breaks")
        .Field("breakSound", &GlassC2::breakSound, "clip played when it breaks")
        .Field("isBroken", &GlassC2::isBroken, "fading or broken");
    registry.Register<DisableObjectGround>("DisableObjectGround")
        .Field("target", &DisableObjectGround::target, "object hidden by a landing while activated; #id")
        .Field("nextGround", &DisableObjectGround::nextGround, "the next ground of the chain; #id")
        .Field("effect", &DisableObjectGround::effect, "marker shown exactly while activated; #id")
        .Field("defaultActive", &DisableObjectGround::defaultActive, "starts activated");
    registry.Register<UpDownObject>("UpDownObject")
        .Field("distance", &UpDownObject::distance, "travel, units (editor data)")
        .Field("gizmosSize", &UpDownObject::gizmosSize, "marker radius, units (editor data)")
        .Field("Path", &UpDownObject::Path, "direction of the travel (editor data)");
}

void RegisterMovers(engine::ComponentRegistry& registry) {
    using engine::tween::LoopType;
    registry.RegisterEnum<LoopType>(
        "LoopType",
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});

    registry.Register<MoveObjectParkour>("MoveObjectParkour")
        .Field("timeMove", &MoveObjectParkour::timeMove, "seconds of game time of one pass")
        .Field("lookAtTarget", &MoveObjectParkour::lookAtTarget, "turn to face the direction of travel")
        .Field("rotationSpeed", &MoveObjectParkour::rotationSpeed, "turning rate, per second")
        .Field("closedPath", &MoveObjectParkour::closedPath, "append the first point at the end")
        .Field("reversePath", &MoveObjectParkour::reversePath, "travel the points in reverse order")
        .Field("loopType", &MoveObjectParkour::loopType, "Restart, Yoyo or Incremental")
        .Field("ease", &MoveObjectParkour::ease, "curve of one pass")
        .Field("points", &MoveObjectParkour::points, "path points in order; #ids")
        .Field("pointParent", &MoveObjectParkour::pointParent,
               "parent of the points (the route tool fills them)")
        .Field("useDebug", &MoveObjectParkour::useDebug, "log each waypoint reached");
    registry.Register<SpiralSortC2>("SpiralSortC2")
        .Field("stepHeight", &SpiralSortC2::stepHeight, "rise per step, units")
        .Field("stepAngle", &SpiralSortC2::stepAngle, "turn per step, degrees");
}

void RegisterRoutes(engine::ComponentRegistry& registry) {
    registry.Register<BasePointCreator>("BasePointCreator")
        .Field("pointParents", &BasePointCreator::pointParents, "parent of the generated points; #id")
        .Field("reversePath", &BasePointCreator::reversePath, "write the generated points in reverse order")
        .Field("pointTag", &BasePointCreator::pointTag, "tag of the generated points")
        .Field("drawGizmos", &BasePointCreator::drawGizmos, "show the samples in an editing view")
        .Field("gizmosSize", &BasePointCreator::gizmosSize, "sample marker radius, units");
    registry.Register<BizierPointCreator, BasePointCreator>("BizierPointCreator")
        .Field("controlPoints", &BizierPointCreator::controlPoints, "P0..P3 of the curve; #ids")
        .Field("numOfPoint", &BizierPointCreator::numOfPoint, "number of samples, 1 or more");
    registry.Register<SimplePointCreator, BasePointCreator>("SimplePointCreator")
        .Field("points", &SimplePointCreator::points, "vertices of the polyline; #ids")
        .Field("numPoint", &SimplePointCreator::numPoint, "wanted number of evenly spaced points");
    registry.Register<BizierRouteObby>("BizierRouteObby")
        .Field("controlPoints", &BizierRouteObby::controlPoints, "P0..P3 of the curve; #ids")
        .Field("pointParents", &BizierRouteObby::pointParents, "parent of the generated points; #id")
        .Field("pointTag", &BizierRouteObby::pointTag, "tag of the generated points")
        .Field("reversePath", &BizierRouteObby::reversePath, "write the generated points in reverse order")
        .Field("numOfPoint", &BizierRouteObby::numOfPoint, "number of samples, 1 or more")
        .Field("drawGizmos", &BizierRouteObby::drawGizmos, "show the samples in an editing view")
        .Field("gizmosSize", &BizierRouteObby::gizmosSize, "sample marker radius, units")
        .Field("gizmosPosition", &BizierRouteObby::gizmosPosition, "last sample drawn by an editing view");
    registry.Register<PointCreationC2>("PointCreationC2")
        .Field("numPoint", &PointCreationC2::numPoint, "number of points (editor data)")
        .Field("points", &PointCreationC2::points, "points made (editor data)")
        .Field("createPointParent", &PointCreationC2::createPointParent,
               "parent of the points made (editor data)")
        .Field("pointTag", &PointCreationC2::pointTag, "tag of the points made (editor data)")
        .Field("gizmosSize", &PointCreationC2::gizmosSize, "marker radius, units (editor data)");
    registry.Register<FollowCameraObjectC2>("FollowCameraObjectC2");
    registry.Register<LevelEditC2>("LevelEditC2")
        .Field("map", &LevelEditC2::map, "root of the land's map (editor data)")
        .Field("levelObjects", &LevelEditC2::levelObjects, "objects placed on the map (editor data)");
    registry.Register<MapEditC2>("MapEditC2")
        .Field("prefabs", &MapEditC2::prefabs, "templates offered for the map (editor data)")
        .Field("folder", &MapEditC2::folder, "content folder of the templates (editor data)");
    registry.Register<BoxRemovalC2>("BoxRemovalC2");
}

}  // namespace

void RegisterCourseTypes() {
    auto& registry = engine::ComponentRegistry::Get();
    RegisterGrounds(registry);
    RegisterMovers(registry);
    RegisterRoutes(registry);
}
