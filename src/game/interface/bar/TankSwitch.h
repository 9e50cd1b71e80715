#pragma once
// The main screen's parts for the tanks: the tank switch (a tank selector in all-water
// mode under the change-tank button, which changes the tank on show) and the two labels
// naming the tank on show and its fill.
namespace game {

class Main;

// Puts them into Main's interface and wires them.
void build_tank_switch(Main& main);

}  // namespace game
