#include "jobs.hpp"
namespace uiart {
void add_tank_jobs(Jobs&, const Items&) {}
const std::vector<std::string>& known_gravel() { static std::vector<std::string> v{"Ocean Floor"}; return v; }
}
