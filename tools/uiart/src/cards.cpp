#include "jobs.hpp"
namespace uiart {
void add_card_jobs(Jobs&) {}
std::string card_layout_json() { return "{}\n"; }
}
