#include "jobs.hpp"
namespace uiart {
void add_ui_jobs(Jobs&) {}
std::vector<SkinEntry> skin_entries() { return {}; }
}
