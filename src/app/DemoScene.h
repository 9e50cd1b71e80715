#pragma once
// The engine's demonstration scene, in the game's look and with the game's registrations
// (main registers the game first): every material parameter, a light, particles, a label
// in each language, a sound button, a slider and an edit field.
namespace demo {
void register_demo_scene();
}
