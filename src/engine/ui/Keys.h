#pragma once
// The keycodes and modifier bits the widgets react to (the values of SDL's keycodes,
// which InputEvent::key and ::mods carry).
namespace gf::keys {

constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int RETURN = 13;
constexpr int ESCAPE = 27;
constexpr int SPACE = 32;
constexpr int DELETE = 127;
constexpr int RIGHT = 0x4000004F;
constexpr int LEFT = 0x40000050;
constexpr int DOWN = 0x40000051;
constexpr int UP = 0x40000052;
constexpr int HOME = 0x4000004A;
constexpr int END = 0x4000004D;
constexpr int KP_ENTER = 0x40000058;

constexpr int MOD_SHIFT = 0x0003;
constexpr int MOD_CTRL = 0x00C0;
constexpr int MOD_ALT = 0x0300;
constexpr int MOD_GUI = 0x0C00;

}  // namespace gf::keys
