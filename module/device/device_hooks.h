#pragma once
// The device features' installers. They share one row of the installer table with the red envelopes, in
// this order: game results, step count, virtual location, keep-alive.
namespace zn {

void installGameResultHook();
void installStepCountHook();
void installVirtualLocationHooks();
void installKeepAliveHooks();

}  // namespace zn
