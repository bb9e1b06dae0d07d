#pragma once
// The app's life in the background. Once it has left the screen, the platform lets it run on for a short
// grace; after that, as soon as nothing keeps it running (no background task, no sound playing) once the work
// in hand on the main queue is done, it is suspended: its timers stop firing until it comes back.
#include <functional>

namespace device {

inline constexpr double kSuspensionGrace = 5;

bool isSuspended();

// Something other than a background task that keeps the app running in the background: a playing sound.
void holdAwake(const void* holder);
void releaseAwake(const void* holder);

// Told on each change, on the thread that caused it; observers live for the process.
void addSuspensionObserver(std::function<void(bool suspended)> observer);

}  // namespace device
