#pragma once
// Builder of the menu scene "MainMenu": the theme backdrop, the title, the coin counter
// and the menu panel with its buttons and chest progress.
class Scene;

void BuildMenuScene(Scene& scene);
