#pragma once
// Background tasks: after the app leaves the screen it has 30 seconds on the platform clock to finish what it
// asked time for; then every task still running hears its expiration handler. While active the time left is
// unbounded. The methods are UIApplication's (beginBackgroundTaskWithExpirationHandler:, endBackgroundTask:,
// backgroundTimeRemaining), sent through application.h.

inline constexpr unsigned long UIBackgroundTaskInvalid = 0;

#include <cstddef>
#include <functional>

namespace uikit {

inline constexpr double kBackgroundTimeAllowance = 30;

enum class BackgroundTaskEvent { begun, ended, expiring };
// The device's own view of the tasks, for the suspension model and the simulator: each observer is told of
// every change, on the changing thread, outside the tasks' lock, for the life of the process.
void addBackgroundTaskObserver(std::function<void(BackgroundTaskEvent, unsigned long task)> observer);
// The application's side: the background time starts as the app leaves the screen, before anyone is told,
// and stops as it comes back.
void backgroundTimeStarts();
void backgroundTimeStops();
// Tasks begun and not yet ended.
std::size_t runningBackgroundTasks();
// The device's side: while refused (the system is short of resources), a task asked for is not begun and the
// app gets UIBackgroundTaskInvalid.
void setBackgroundTasksRefused(bool refused);

}  // namespace uikit
