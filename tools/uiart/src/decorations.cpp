#include "jobs.hpp"
namespace uiart {
void add_decoration_jobs(Jobs&, const Items&) {}
const std::vector<std::string>& known_decorations() { static std::vector<std::string> v{"Treasure Chest"}; return v; }
}
