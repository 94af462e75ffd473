/*
 * Starts and stops the process-wide modules around the list of registered modules, which lives in
 * a function-local static. StartProcessModules runs the fixed steps and each registered Start in
 * registration order. StopProcessModules walks the same steps backwards. The running flag turns a
 * repeated start or stop into a no-op. Every step goes through Attempt, which swallows any
 * exception so the steps after it still run.
 */
#include "app/ProcessModules.h"

#include "diagnostics/ExceptionTrap.h"
#include "diagnostics/Log.h"
#include "engine/SpellerModule.h"
#include "persistence/SettingsModule.h"

#include <vector>

namespace qm {

namespace {

struct TModuleState {
  std::vector<TProcessModule> registered;
  bool running = false;
};

// Function-local static, so the state is built on first use.
TModuleState& State() {
  static TModuleState state;
  return state;
}

// An empty std::function is skipped rather than called.
void Attempt(const std::function<void()>& step) {
  try {
    if (step) step();
  } catch (...) {
    // One module's failure does not stop the others.
  }
}

}  // namespace

void RegisterProcessModule(TProcessModule module) { State().registered.push_back(std::move(module)); }

void ClearRegisteredProcessModules() { State().registered.clear(); }

void StartProcessModules() {
  TModuleState& state = State();
  if (state.running) return;
  // The flag is set before any step runs, so it stays true even if every step throws.
  state.running = true;
  Attempt(&InstallExceptionTrap);
  Attempt(&StartLogModule);
  Attempt(&StartSettingsModule);
  for (const TProcessModule& module : state.registered) Attempt(module.Start);
  Attempt([] { StartSpellerModule(); });
}

void StopProcessModules() {
  TModuleState& state = State();
  if (!state.running) return;
  state.running = false;
  Attempt(&StopSpellerModule);
  // Reverse iterators stop the registered modules last-registered first.
  for (auto module = state.registered.rbegin(); module != state.registered.rend(); ++module) Attempt(module->Stop);
  Attempt(&EndSettingsModule);
  Attempt(&StopLogModule);
  Attempt(&RemoveExceptionTrap);
}

bool ProcessModulesRunning() { return State().running; }

}  // namespace qm
