#include "jobs.hpp"
namespace uiart {
void add_pack_jobs(Jobs&) {}
}
