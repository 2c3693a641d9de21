#pragma once
// The designers' route tool: samples the point creators of a land template and writes the
// points into the template, so movers are laid out along curves without placing every point by
// hand; and lays out spiral stairs.
//
//   obby-route [--content DIR] route  <template> [--creator NAME] [--dry-run]
//   obby-route [--content DIR] spiral <template> [--dry-run]
//
// route: for every BizierPointCreator, SimplePointCreator and BizierRouteObby in the template
// (or only the one on the object named NAME) the samples (GetPath, reversed when reversePath) are
// written as the children of its pointParents object, replacing the children it had: entries
// named "Point <k>" with id "<pointParents id>_<k>", tag pointTag, at the sample's position
// relative to pointParents. Every MoveObjectParkour whose pointParent, and every ShipC2 whose
// movePointParent, is that object gets the new points as its points / movePoints.
// spiral: every SpiralSortC2 in the template runs Sort and the local transforms of its children
// are written back.
//
// The template is read through the resource store (so its fields and references are checked as
// the game reads them) and written back as JSON with short objects on one line. The objects the
// tool writes to must be entries of the template file itself, not parts of nested templates.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace obby::routetool {

struct Options {
    /// "route" or "spiral".
    std::string action;
    /// Resource path of the land template ("StagesNew/Land1").
    std::string templatePath;
    /// Only the creator on the object of this name (route); empty: all.
    std::string creator;
    /// Print what would change without writing the file.
    bool dryRun = false;
};

struct Result {
    bool ok = false;
    /// One line per creator or spiral done, or the error that stopped the tool.
    std::vector<std::string> lines;
};

/// Runs one action on the content root already set (engine::Resources::SetContentRoot) with
/// every type registered. Forgets every cached asset when done (the file has changed).
Result Run(const Options& options);

/// JSON text with objects and arrays that fit in `width` columns on one line, the others one
/// member per line, indented by two spaces.
std::string FormatJson(const nlohmann::json& value, int width = 110);

}  // namespace obby::routetool
