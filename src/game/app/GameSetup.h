#pragma once
// Everything the game tells the engine about itself, registered in one place.
namespace game {

// In this order: the game's name, version and folders; its input actions and their
// keys; the material parameters its pictures set and the drawing effect each asks for;
// its audio buses and the music's high-pass filter. Needs no resources, so it runs before
// the command line is read; calling it again registers the same things once more.
// The interface's look needs the resources and is installed by the scene builder
// (GameSkin::install).
void register_game();

}  // namespace game
