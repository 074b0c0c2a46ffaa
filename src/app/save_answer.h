#pragma once
// The answers to the question asked before unsaved changes would be replaced or closed: save
// them, let them go, or stay on the changed drawing.
namespace planovix::app {

enum class SaveAnswer { Yes, No, Cancel };

}  // namespace planovix::app
