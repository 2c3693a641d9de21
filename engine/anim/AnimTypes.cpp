/*
 * Makes the animation module's types known to the component registry and gives the content
 * validator a rule for their files. Registration lists each type's fields with a hint on units or
 * meaning. The rule is a stored function that works on one file at a time: it parses animator
 * controllers for the sake of their errors, and walks a model's node tree looking up the palette
 * names its parts use. RegisterAnimTypes runs both halves and keeps the rule from being added
 * twice.
 */
#include "engine/anim/AnimTypes.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/anim/ModelAsset.h"
#include "engine/anim/ModelInstance.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentValidator.h"

namespace engine {

namespace {

// The structs describe a model from the inside out: parts sit on nodes, nodes hold child nodes,
// and a ModelAsset holds the root node and the palette that the parts' material names refer to.
void RegisterModels(ComponentRegistry& r) {
    r.RegisterStruct<ModelPart>("ModelPart")
        .Field("name", &ModelPart::name, "object name (default <node>_<Shape><index>)")
        .Field("shape", &ModelPart::shape, "Box, Sphere, Capsule, Cylinder or Wedge")
        .Field("size", &ModelPart::size,
               "units; Box 1x1x1, Sphere diameter 1, Capsule/Cylinder 1 wide 2 tall")
        .Field("position", &ModelPart::position, "local to the node, units")
        .Field("rotation", &ModelPart::rotation, "local to the node, Euler degrees")
        .Field("material", &ModelPart::material, "palette entry that colours it")
        .Field("color", &ModelPart::color, "colour when no palette entry is named");
    // children holds further ModelNodes, so a single root describes the whole tree, with each
    // position and rotation relative to the node above.
    r.RegisterStruct<ModelNode>("ModelNode")
        .Field("name", &ModelNode::name, "joint or attachment point name")
        .Field("position", &ModelNode::position, "local to the parent node, units")
        .Field("rotation", &ModelNode::rotation, "rest rotation, Euler degrees")
        .Field("attachment", &ModelNode::attachment, "a point hats, glasses or vehicles attach to")
        .Field("parts", &ModelNode::parts, "primitive shapes carried by the node")
        .Field("children", &ModelNode::children, "child nodes");
    r.RegisterStruct<ModelColor>("ModelColor")
        .Field("name", &ModelColor::name, "palette entry")
        .Field("color", &ModelColor::color);
    r.Register<ModelAsset>("ModelAsset")
        .Field("palette", &ModelAsset::palette, "named colours")
        .Field("root", &ModelAsset::root, "the node tree");
    // A variant brings colours but no nodes of its own, which is why the content rule below
    // insists on a base.
    r.Register<ModelVariant>("ModelVariant")
        .Field("base", &ModelVariant::base, "the model whose nodes this colour variant uses")
        .Field("palette", &ModelVariant::palette, "colours replacing the base's entries of the same name");
    r.Register<ModelInstance>("ModelInstance")
        .Field("model", &ModelInstance::model, "model path (Models/...)");
}

void RegisterAnimation(ComponentRegistry& r) {
    // The controller goes through a getter and a setter instead of a plain member, so assigning
    // the path runs SetControllerPath.
    r.Register<Animator>("Animator")
        .Property("controller", &Animator::controllerPath, &Animator::SetControllerPath,
                  "animator controller path (Animations/...)")
        .Field("speed", &Animator::speed, "playback rate multiplier")
        .Field("unscaledTime", &Animator::unscaledTime, "advance in real time (plays while paused)")
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable,
               "keep state and parameters across disable");
    // This is the value type of BipedIK's two hand fields, registered below. Position and rotation
    // have separate weights, so a hand can be placed without being turned.
    r.RegisterStruct<IKEffector>("IKEffector")
        .Field("position", &IKEffector::position, "world position, units")
        .Field("rotation", &IKEffector::rotation, "world rotation, Euler degrees")
        .Field("positionWeight", &IKEffector::positionWeight, "0..1")
        .Field("rotationWeight", &IKEffector::rotationWeight, "0..1");
    r.Register<BipedIK>("BipedIK")
        .Field("leftHand", &BipedIK::leftHand)
        .Field("rightHand", &BipedIK::rightHand)
        .Field("bendHint", &BipedIK::bendHint, "elbow direction for a straight arm, in the object's space")
        .Field("leftUpperArm", &BipedIK::leftUpperArm, "joint name")
        .Field("leftLowerArm", &BipedIK::leftLowerArm, "joint name")
        .Field("leftHandJoint", &BipedIK::leftHandJoint, "joint name")
        .Field("rightUpperArm", &BipedIK::rightUpperArm, "joint name")
        .Field("rightLowerArm", &BipedIK::rightLowerArm, "joint name")
        .Field("rightHandJoint", &BipedIK::rightHandJoint, "joint name");
    using G = FeetGrounder;
    // Like the arm joints of BipedIK, the leg joints are given as names, so they have to match the
    // node names of the model in use.
    r.Register<G>("FeetGrounder")
        .Field("groundMask", &G::groundMask, "bit mask of the layers the feet stand on")
        .Field("weight", &G::weight, "0..1")
        .Field("maxStep", &G::maxStep, "highest rise and deepest drop adapted to, units")
        .Field("pelvisSpeed", &G::pelvisSpeed, "easing of the hips, per second")
        .Field("footRotationWeight", &G::footRotationWeight, "0..1 turn of the feet to the slope")
        .Field("hips", &G::hips, "joint name")
        .Field("leftUpperLeg", &G::leftUpperLeg, "joint name")
        .Field("leftLowerLeg", &G::leftLowerLeg, "joint name")
        .Field("leftFoot", &G::leftFoot, "joint name")
        .Field("rightUpperLeg", &G::rightUpperLeg, "joint name")
        .Field("rightLowerLeg", &G::rightLowerLeg, "joint name")
        .Field("rightFoot", &G::rightFoot, "joint name");
}

// Every part's palette entry must exist in the model's palette chain.
void CheckPalette(const ModelAsset& model, const ModelNode& node, const std::string& at,
                  ContentValidator::Report& report) {
    for (size_t i = 0; i < node.parts.size(); ++i) {
        const ModelPart& part = node.parts[i];
        // Starts as true so that a part without a material, which uses its own colour, passes
        // without a lookup.
        bool found = true;
        // The returned colour is ignored; the call is made for what it writes to found.
        if (!part.material.empty()) model.PaletteColor(part.material, &found);
        if (!found)
            report.Error(at + ".parts[" + std::to_string(i) + "].material",
                         "no palette entry \"" + part.material + "\"");
    }
    // The path grows with the depth, so a message leads straight to the entry: the third part of
    // the root's second child is reported at root.children[1].parts[2].material.
    for (size_t i = 0; i < node.children.size(); ++i)
        CheckPalette(model, node.children[i], at + ".children[" + std::to_string(i) + "]", report);
}

void AddContentRules() {
    ContentValidator::AddRule([](const ContentFile& file, ContentValidator::Report& report) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The result of FromJson is dropped: the parse is done for its messages, which the
        // callback passes on to the report.
        if (file.kind == ContentFile::Kind::Data && file.resourcePath.rfind("Animations/", 0) == 0 &&
            file.json)
            AnimatorController::FromJson(
                *file.json, file.displayName,
                [&report](std::string_view path, std::string_view message) { report.Error(path, message); });
        // The cast gives null for records of other types, and the rule leaves those alone.
        if (file.kind == ContentFile::Kind::Record)
            if (auto* model = dynamic_cast<const ModelAsset*>(file.asset.get())) {
                // A variant is checked against the nodes it borrows.
                auto* variant = dynamic_cast<const ModelVariant*>(model);
                if (variant && !variant->base)
                    report.Error("base", "a model variant needs the model it recolours");
                // For a variant the nodes come from the base, so the path starts at base.root,
                // while the colours are looked up through the variant itself.
                CheckPalette(*model, model->EffectiveRoot(), variant ? "base.root" : "root", report);
            }
    });
}

}  // namespace

void RegisterAnimTypes() {
    ComponentRegistry& r = ComponentRegistry::Get();
    RegisterModels(r);
    RegisterAnimation(r);
    // Types are registered on each call, but the rule is added on the first call alone, so
    // repeated calls do not stack up copies of it.
    static bool rulesAdded = false;
    if (!rulesAdded) {
        rulesAdded = true;
        AddContentRules();
    }
}

}  // namespace engine
