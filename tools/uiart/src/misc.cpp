#include "jobs.hpp"
namespace uiart {
void add_misc_jobs(Jobs&) {}
}
