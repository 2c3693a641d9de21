#pragma once
// Registers the services' components and records with the component registry. Called once by
// the app at start, after the toolkit's types.
namespace API {

void RegisterServicesTypes();

}  // namespace API
