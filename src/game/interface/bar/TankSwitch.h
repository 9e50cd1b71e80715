#pragma once
// The main screen's parts for the tanks: the tank switch (a tank selector in all-water
// mode under the change-tank button, which changes the tank on show) and the two labels
// naming the tank on show and its fill.
namespace game {

class ScreenHost;
class TankSelector;

// Puts them into the host's main interface and wires them; returns the tank switch.
TankSelector* build_tank_switch(ScreenHost& host);

}  // namespace game
