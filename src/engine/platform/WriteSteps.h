#pragma once
// A watch on the steps of the data folder's durable writes, for tests that stop a save
// part-way: a process killed just after a step leaves the folder as the watcher finds it then.
#include <functional>

namespace gf::userdata {

// Called after each step of a write that changes the data folder (a temporary file made, then
// filled and flushed; a file renamed into place; a backup's second name made); empty for none.
void set_write_step_observer(std::function<void()> observer);

}  // namespace gf::userdata
