/*
 * Fills the shared component registry with the course components: a name for each type, and for
 * each listed field a name, a member pointer and a description. Three helpers divide the work into
 * grounds and traps, movers and springs, and routes with editor data. RegisterCourseTypes runs
 * them in turn and then adds the content rules. Where a base and its derived types are both
 * registered here, the base comes first and in the same helper.
 */
#include "game/course/CourseTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/LoopType.h"
#include "game/course/BasePointCreator.h"
#include "game/course/BizierPointCreator.h"
#include "game/course/BizierRouteObby.h"
#include "game/course/BoxRemovalC2.h"
#include "game/course/CourseContentRules.h"
#include "game/course/DeadlyStream.h"
#include "game/course/DisableObjectGround.h"
#include "game/course/DisapearGround.h"
#include "game/course/FollowCameraObjectC2.h"
#include "game/course/GlassC2.h"
#include "game/course/HiddenTrap.h"
#include "game/course/HoleCheckC2.h"
#include "game/course/LevelEditC2.h"
#include "game/course/LiftC2.h"
#include "game/course/MapEditC2.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/MovingZoneC2.h"
#include "game/course/PointCreationC2.h"
#include "game/course/RouteHintC2.h"
#include "game/course/ShipC2.h"
#include "game/course/SimplePointCreator.h"
#include "game/course/SpiralSortC2.h"
#include "game/course/SpringBombC2.h"
#include "game/course/SpringC2.h"
#include "game/course/TransportReseterC2.h"
#include "game/course/TransporterC2.h"
#include "game/course/Trap.h"
#include "game/course/TrapGround.h"
#include "game/course/UpDownObject.h"
#include "game/stage/PlayerTrigger.h"

namespace {

// Registers grounds, traps and other obstacles. The member pointers are checked by the compiler
// but the name strings are not, so renaming a member leaves its string as it was, and a mistyped
// string still builds.
void RegisterGrounds(engine::ComponentRegistry& registry) {
    // These two have no fields to list. Both count as killing in the colour rule, which finds them
    // by component type and not by this name.
    registry.Register<TrapGround>("TrapGround");
    registry.Register<DeadlyStream>("DeadlyStream");
    registry.Register<DisapearGround>("DisapearGround")
        .Field("disapearEffect", &DisapearGround::disapearEffect,
               "poolable effect template spawned where it vanishes");
    // The pane fades for timeFade before it breaks, so brokenGlass and breakSound belong to the
    // end of the fade. isBroken is state, already set while the pane is still fading.
    registry.Register<GlassC2>("GlassC2")
        .Field("_renderer", &GlassC2::_renderer, "the pane's renderer, whose material fades; #id")
        .Field("brokenGlass", &GlassC2::brokenGlass, "poolable shards template spawned when it breaks")
        .Field("timeFade", &GlassC2::timeFade, "seconds of game time of the fade before it breaks")
        .Field("breakSound", &GlassC2::breakSound, "clip played when it breaks")
        .Field("isBroken", &GlassC2::isBroken, "fading or broken");
    // These grounds form a chain through nextGround. defaultActive gives the starting state, and
    // effect follows the activated state from there.
    registry.Register<DisableObjectGround>("DisableObjectGround")
        .Field("target", &DisableObjectGround::target, "object hidden by a landing while activated; #id")
        .Field("nextGround", &DisableObjectGround::nextGround, "the next ground of the chain; #id")
        .Field("effect", &DisableObjectGround::effect, "marker shown exactly while activated; #id")
        .Field("defaultActive", &DisableObjectGround::defaultActive, "starts activated");
    // The second template argument names the base class. Only fields declared by Trap itself are
    // listed here.
    registry.Register<Trap, PlayerTrigger>("Trap")
        .Field("effect", &Trap::effect, "poolable effect template spawned on contact")
        .Field("spawnEffectAtPlayer", &Trap::spawnEffectAtPlayer,
               "spawn the effect at the character, not the trap")
        .Field("disapearAfterAffect", &Trap::disapearAfterAffect,
               "hide the trap after a hit until the next revive");
    // Here effect is an object already in the land that is hidden and then shown, unlike Trap's
    // field of the same name, which is a template to spawn.
    registry.Register<HiddenTrap, PlayerTrigger>("HiddenTrap")
        .Field("isActive", &HiddenTrap::isActive, "whether the trap kills at all")
        .Field("effect", &HiddenTrap::effect, "object hidden at start and shown when it fires; #id");
    registry.Register<HoleCheckC2>("HoleCheckC2");
    // The descriptions mark all three fields as editor data, so they are not settings for movement
    // during play.
    registry.Register<UpDownObject>("UpDownObject")
        .Field("distance", &UpDownObject::distance, "travel, units (editor data)")
        .Field("gizmosSize", &UpDownObject::gizmosSize, "marker radius, units (editor data)")
        .Field("Path", &UpDownObject::Path, "direction of the travel (editor data)");
}

// Registers what carries or throws the character. A new mover or spring also needs a test in
// KindOf in the content rules if its colour is to be checked.
void RegisterMovers(engine::ComponentRegistry& registry) {
    using engine::tween::LoopType;
    // Ties each name to its enumerator explicitly, so reordering LoopType does not change what a
    // name means. It stands ahead of MoveObjectParkour, whose loopType field uses it.
    registry.RegisterEnum<LoopType>(
        "LoopType",
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});

    // Base of the lift and the ship below, whose entries name it instead of listing guide and
    // isMoved again.
    registry.Register<TransporterC2>("TransporterC2")
        .Field("guide", &TransporterC2::guide, "marker shown while it waits for the character; #id")
        .Field("isMoved", &TransporterC2::isMoved, "started and ignoring its trigger");
    // The end points must not be children of the lift, since a child moves along with its parent
    // and the lift would carry its own destination away.
    registry.Register<LiftC2, TransporterC2>("LiftC2")
        .Field("timeMove", &LiftC2::timeMove, "seconds of game time from start to destination")
        .Field("startPos", &LiftC2::startPos, "start point; #id of an object that is not a child of the lift")
        .Field("destination", &LiftC2::destination,
               "end point; #id of an object that is not a child of the lift");
    // Set by speed where the lift is set by time: 30 units at speed 5 take 6 seconds, and a longer
    // route takes longer. The first point also gives the starting rotation, so how it is turned
    // matters.
    registry.Register<ShipC2, TransporterC2>("ShipC2")
        .Field("speed", &ShipC2::speed, "units per second along the route")
        .Field("rotationSpeed", &ShipC2::rotationSpeed, "turning rate towards the next point, per second")
        .Field("movePointParent", &ShipC2::movePointParent,
               "parent of the route points (the route tool fills it)")
        .Field("movePoints", &ShipC2::movePoints,
               "route points; the first is the start, position and rotation");
    // Refers to the transporter through its base type, so a lift or a ship can be set here as
    // well.
    registry.Register<TransportReseterC2>("TransportReseterC2")
        .Field("transporter", &TransportReseterC2::transporter, "transporter sent back to its start; #id");
    registry.Register<MovingZoneC2>("MovingZoneC2");
    // timeMove covers a whole pass, so adding points to lengthen the path makes the object faster.
    // With closedPath, points A, B, C are travelled as A, B, C, A.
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
    // The description of anim covers the bomb too, because the bomb's entry below does not list
    // the field again.
    registry.Register<SpringC2>("SpringC2")
        .Field("force", &SpringC2::force, "upward velocity of the throw, units per second")
        .Field("anim", &SpringC2::anim,
               "squash played on each throw; a spring takes the one on its object when it starts, a bomb "
               "plays only one set here");
    registry.Register<SpringBombC2, SpringC2>("SpringBombC2")
        .Field("explosionPrefab", &SpringBombC2::explosionPrefab,
               "poolable explosion template spawned when it goes off");
    // Both values are per step: with stepHeight 0.5 and stepAngle 30, three steps rise 1.5 units
    // and turn 90 degrees.
    registry.Register<SpiralSortC2>("SpiralSortC2")
        .Field("stepHeight", &SpiralSortC2::stepHeight, "rise per step, units")
        .Field("stepAngle", &SpiralSortC2::stepAngle, "turn per step, degrees");
}

// Registers the route and layout components, several of which hold only data for editing.
void RegisterRoutes(engine::ComponentRegistry& registry) {
    // This class is abstract, as GetPath is pure virtual, so no object can be of exactly this
    // type. The entry describes the settings that the two point creators below share.
    registry.Register<BasePointCreator>("BasePointCreator")
        .Field("pointParents", &BasePointCreator::pointParents, "parent of the generated points; #id")
        .Field("reversePath", &BasePointCreator::reversePath, "write the generated points in reverse order")
        .Field("pointTag", &BasePointCreator::pointTag, "tag of the generated points")
        .Field("drawGizmos", &BasePointCreator::drawGizmos, "show the samples in an editing view")
        .Field("gizmosSize", &BasePointCreator::gizmosSize, "sample marker radius, units");
    // A count below 1 is not refused here; SampleCurve does that when the curve is sampled, and
    // gives no points.
    registry.Register<BizierPointCreator, BasePointCreator>("BizierPointCreator")
        .Field("controlPoints", &BizierPointCreator::controlPoints, "P0..P3 of the curve; #ids")
        .Field("numOfPoint", &BizierPointCreator::numOfPoint, "number of samples, 1 or more");
    // The count is called numPoint here but numOfPoint in the Bézier types, so the two names
    // cannot be swapped in content.
    registry.Register<SimplePointCreator, BasePointCreator>("SimplePointCreator")
        .Field("points", &SimplePointCreator::points, "vertices of the polyline; #ids")
        .Field("numPoint", &SimplePointCreator::numPoint, "wanted number of evenly spaced points");
    // Derives from Component and not from BasePointCreator, so the shared settings are listed
    // again. A field added to the base has to be added here by hand if this type is to have it.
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
    // Has no fields; its presence on an object is all the information it carries.
    registry.Register<BoxRemovalC2>("BoxRemovalC2");
    // The names given here are the ones the description of mark below lists; a new mark needs
    // adding in both places.
    registry.RegisterEnum<RouteMark>("RouteMark", {{"Run", RouteMark::Run},
                                                   {"Jump", RouteMark::Jump},
                                                   {"WaitForMover", RouteMark::WaitForMover},
                                                   {"Climb", RouteMark::Climb},
                                                   {"Fly", RouteMark::Fly}});
    // CheckRoutes reads only the positions and order of these hints. It judges arrival by trigger
    // volumes, so a larger radius does not help a misplaced last hint pass.
    registry.Register<RouteHintC2>("RouteHintC2")
        .Field("mark", &RouteHintC2::mark, "Run, Jump, WaitForMover, Climb or Fly")
        .Field("mover", &RouteHintC2::mover, "mover to wait for or board; #id")
        .Field("radius", &RouteHintC2::radius, "arrival distance, units");
}

}  // namespace

// Entry point for the whole group. The helpers do not depend on each other's types, so their order
// is free; the order inside each one is what puts bases first.
void RegisterCourseTypes() {
    auto& registry = engine::ComponentRegistry::Get();
    RegisterGrounds(registry);
    RegisterMovers(registry);
    RegisterRoutes(registry);
    // This call ignores repeats by itself, while the three above register again each time they are
    // run.
    RegisterCourseContentRules();
}
