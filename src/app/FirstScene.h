#pragma once
// The builder of the first scene: the loading screen and the objects that live for the
// whole run.
#include <string>

class Scene;

// Builds the loading screen and the run-long managers. Answers the packaging error when
// the data store could not read its packaged data (then nothing else is built), or "".
std::string BuildFirstScene(Scene& scene);
