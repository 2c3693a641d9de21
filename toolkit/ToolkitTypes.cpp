/*
 * Describes the toolkit's components and timing gates to the engine's registry, each under a type
 * name, with the settable fields and a help text for each field. Components and structs held by
 * value go through separate calls, and the gates derived from Caller name it as their base. A new
 * setting on one of these types needs its own Field entry here, beside the member it points to.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/Common/DontDestroyTag.h"
#include "toolkit/Common/Identificator.h"
#include "toolkit/Pool/PoolingObject.h"
#include "toolkit/Pool/RecylableObject.h"
#include "toolkit/Timing/Caller.h"
#include "toolkit/Timing/DelayCaller.h"
#include "toolkit/Timing/FrameDelayer.h"
#include "toolkit/Timing/RandomDelayCaller.h"

namespace OrvikExtension {

void RegisterToolkitBaseTypes() {
    auto& registry = engine::ComponentRegistry::Get();

    // Components placed in templates.
    registry.Register<Identificator>("Identificator")
        .Field("UniqueID", &Identificator::UniqueID, "32 hexadecimal digits; ResetID gives a fresh one");
    registry.Register<DontDestroyTag>("DontDestroyTag");
    // isInPool is not listed: it tracks where an instance is at the moment, not how it is set up.
    registry.Register<RecylableObject>("RecylableObject")
        .Field("isAutoRecyle", &RecylableObject::isAutoRecyle,
               "give itself back timeAutoRecyle after each spawn")
        .Field("timeAutoRecyle", &RecylableObject::timeAutoRecyle,
               "seconds of game time before an auto recycle")
        .Field("poolName", &RecylableObject::poolName, "queue it returns to; empty: the object's name");
    registry.Register<pooling::PoolingObject>("PoolingObject");  // abstract: for derived types

    // Timed gates held by value as fields of their owners. nextTime and count are run-time
    // state, not settings.
    registry.RegisterStruct<Caller>("Caller");
    // The second type argument names the base gate, which is registered just above.
    registry.RegisterStruct<DelayCaller, Caller>("DelayCaller")
        .Field("timeDelay", &DelayCaller::timeDelay, "seconds of game time between successes");
    registry.RegisterStruct<RandomDelayCaller, Caller>("RandomDelayCaller")
        .Field("timeDelayMin", &RandomDelayCaller::timeDelayMin, "shortest gap, seconds of game time")
        .Field("timeDelayMax", &RandomDelayCaller::timeDelayMax, "longest gap, seconds of game time");
    // This one has no Caller base: it counts calls and never reads the clock, so delayNumber is a
    // number of calls, not seconds.
    registry.RegisterStruct<FrameDelayer>("FrameDelayer")
        .Field("delayNumber", &FrameDelayer::delayNumber, "calls refused between two that pass");
}

}  // namespace OrvikExtension
